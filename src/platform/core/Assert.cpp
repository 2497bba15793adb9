/*
 * In debug builds, prints the broken invariant to standard error, flushes it, then aborts the
 * program.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#ifndef NDEBUG
namespace Platform {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "[assert] %s:%d: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Platform
#endif
