#pragma once
// The game's log. Errors also go to an error channel that tests and --validate read.
#include <string>
#include <vector>

namespace Platform {

class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);

    // The error channel: every error since the last clear.
    static const std::vector<std::string>& Errors();
    static void ClearErrors();
    static size_t ErrorCount();
    // Quiet mode keeps the channel but prints nothing (tests that expect errors).
    static void SetQuiet(bool quiet);
    static void SetVerbose(bool verbose);
};

}  // namespace Platform
