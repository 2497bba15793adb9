/*
 * Writes messages to stderr and keeps errors for later reading, all through one shared state.
 * Quiet silences the printing only: errors are still stored and counted.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace Platform {
namespace {
struct LogState {
    std::vector<std::string> errors;
    size_t total = 0;
    bool quiet = false;
    bool verbose = false;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Info(const std::string& message) {
    if (State().verbose && !State().quiet) std::fprintf(stderr, "[info] %s\n", message.c_str());
}
void Log::Warning(const std::string& message) {
    if (!State().quiet) std::fprintf(stderr, "[warning] %s\n", message.c_str());
}
void Log::Error(const std::string& message) {
    LogState& s = State();
    // Counts on past the stored limit: after 10001 errors Errors() holds 10000 and ErrorCount()
    // gives 10001.
    ++s.total;
    // Bounded, so a fault repeated every frame cannot eat the memory.
    if (s.errors.size() < 10000) s.errors.push_back(message);
    if (!s.quiet) std::fprintf(stderr, "[error] %s\n", message.c_str());
}
// A reference to the live list: later errors extend it and ClearErrors empties it.
const std::vector<std::string>& Log::Errors() {
    return State().errors;
}
void Log::ClearErrors() {
    State().errors.clear();
    State().total = 0;
}
size_t Log::ErrorCount() {
    return State().total;
}
void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}
void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

}  // namespace Platform
