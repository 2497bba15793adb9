#pragma once
// SR_ASSERT(condition, message): checks an invariant the engine keeps by its own code (a
// slot index in range, a list that cannot be empty here), never data or input, which get
// a reported error and a fallback instead. In debug builds a broken invariant stops the
// program at once with the file, line and message; in release builds (NDEBUG) the check
// is compiled out and the condition is not evaluated.
#ifdef NDEBUG
#define SR_ASSERT(condition, message) ((void)0)
#else
#define SR_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::Platform::AssertFailed(#condition, message, __FILE__, __LINE__))

namespace Platform {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace Platform
#endif
