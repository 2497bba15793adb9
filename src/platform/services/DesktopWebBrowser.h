#pragma once
// Web pages on the desktop open in the user's default browser.
#include "platform/services/WebBrowser.h"

namespace Platform {

class DesktopWebBrowser : public WebBrowser {
protected:
    bool OpenWebAddress(const std::string& address) override;
};

}  // namespace Platform
