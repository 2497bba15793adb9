/*
 * Walks the argument list once, storing the options it recognises and collecting the others in
 * their order for whoever parses next. Numbers go through a strict parse with a range for each
 * option. The first bad value ends the walk with false; the argument list is then still as it
 * came, though options read before it keep their new values.
 */
#include "platform/app/DriverOptions.h"

#include <charconv>

namespace Platform {
namespace {

// Takes the text only when from_chars consumes all of it: "12x", "+5", an empty text and a number
// too large for int fail, and `out` then stays untouched.
bool ParseInt(const std::string& text, int lo, int hi, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

bool DriverOptions::Parse(std::vector<std::string>& args, DriverOptions& o, std::string* error) {
    std::vector<std::string> rest;
    const auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const auto intOption = [&](int lo, int hi, int& out) {
            if (!hasValue) return fail(a + " needs a number");
            if (!ParseInt(args[i + 1], lo, hi, out))
                return fail(a + ": '" + args[i + 1] + "' is not a number from " + std::to_string(lo) +
                            " to " + std::to_string(hi));
            // Steps over the value, so the loop does not read it as an option.
            ++i;
            return true;
        };
        if (a == "--width") {
            if (!intOption(64, 8192, o.width)) return false;
        } else if (a == "--height") {
            if (!intOption(64, 8192, o.height)) return false;
        } else if (a == "--frames") {
            if (!intOption(1, 100000000, o.maxFrames)) return false;
        } else if (a == "--bench-frames") {
            if (!intOption(1, 1000000, o.benchFrames)) return false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--screenshot" || a == "--at") {
            // A value starting with "--" counts as missing, so "--screenshot --at x" fails.
            if (!hasValue || args[i + 1].empty() || args[i + 1].starts_with("--"))
                return fail(a + " needs a value");
            (a == "--screenshot" ? o.screenshotPath : o.screenshotAt) = args[++i];
        } else {
            rest.push_back(a);
        }
    }
    if (!o.screenshotAt.empty() && o.screenshotPath.empty()) return fail("--at needs --screenshot FILE");
    args = std::move(rest);
    return true;
}

}  // namespace Platform
