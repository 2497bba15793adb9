#include "platform/services/WebBrowser.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>

namespace Platform {
namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

bool WebBrowser::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Error("Web browser: \"" + address + "\" is not an http or https address; not opened");
        return false;
    }
    return OpenWebAddress(address);
}

bool WebBrowser::IsWebAddress(std::string_view address) {
    constexpr size_t kMaxLength = 2048;  // what every browser accepts
    if (address.size() > kMaxLength) return false;
    size_t schemeEnd;
    if (StartsWithNoCase(address, "https://"))
        schemeEnd = 8;
    else if (StartsWithNoCase(address, "http://"))
        schemeEnd = 7;
    else
        return false;
    // Spaces, control characters and non-ASCII bytes have no place in an address (a
    // properly written one encodes them).
    if (!std::all_of(address.begin(), address.end(), [](char c) { return c > 0x20 && c < 0x7f; }))
        return false;
    const std::string_view rest = address.substr(schemeEnd);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // The host follows any "user@"; it is what must not be empty.
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

}  // namespace Platform
