// The sanitizer build of the program: the leak checker leaves alone what system libraries
// (the GL driver, the desktop bus, fonts, sound) keep for the life of the process, with
// the same list the tests use, so only a leak of ours fails a run.
extern "C" const char* __lsan_default_suppressions() {
    return
#include "LsanSuppressions.inc"
        ;
}
