#pragma once
// The GL driver keeps a few allocations for the life of the process and is unloaded at
// exit, after which the leak checker of the sanitizer build can no longer name it and
// reports them as ours. Drawing tests keep the driver's libraries loaded to the end and
// tell the checker to leave allocations made inside them (and the desktop bus SDL talks to
// under X) alone; ours are still checked.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace TestSupport {

// Call once a GL context exists (the driver is loaded by then).
inline void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && *name &&
                (std::strstr(name, "_dri.so") || std::strstr(name, "mesa") || std::strstr(name, "LLVM") ||
                 std::strstr(name, "glapi") || std::strstr(name, "libGLX") || std::strstr(name, "libEGL")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace TestSupport

// Defines the leak checker's default suppressions; once per test program.
#define SR_GL_DRIVER_LEAK_SUPPRESSIONS()                                                         \
    extern "C" const char* __lsan_default_suppressions() {                                       \
        return "leak:_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n" \
               "leak:libgallium\nleak:libX11\nleak:libxcb\nleak:libdbus\n";                      \
    }
