#pragma once
// The browser for tests: the addresses it was asked to open (after the http(s) check).
#include "platform/services/WebBrowser.h"

#include <string>
#include <vector>

namespace Platform {

class FakeWebBrowser : public WebBrowser {
public:
    const std::vector<std::string>& Opened() const { return opened_; }

protected:
    bool OpenWebAddress(const std::string& address) override {
        opened_.push_back(address);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace Platform
