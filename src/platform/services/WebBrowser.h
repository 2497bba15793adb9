#pragma once
// Opens a web page in the system's browser. Only http and https addresses are opened:
// the address comes from authored data, and any other scheme could start another program.
#include <string>
#include <string_view>

namespace Platform {

class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // False (reported) when the address is refused or the system could not open it.
    bool Open(const std::string& address);

    // "http://" or "https://" (any case), a host, and only visible ASCII characters.
    static bool IsWebAddress(std::string_view address);

protected:
    // Called with addresses that passed IsWebAddress.
    virtual bool OpenWebAddress(const std::string& address) = 0;
};

}  // namespace Platform
