/*
 * Runs a table of addresses through FakeWebBrowser::Open: only http and https addresses with a
 * host may be accepted, and those are recorded in order.
 */
#include "platform/services/FakeWebBrowser.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class WebBrowserTest : public TestSupport::EngineFixture {};

TEST_F(WebBrowserTest, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opens;
    };
    // The scheme may be in capitals. A user, a port or a path does not make up for a missing host,
    // and a space or line break spoils a good address.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"https://user@example.org:8080/a?b#c", true},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://:80", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
    };
    FakeWebBrowser browser;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(browser.Open(c.address), c.opens) << c.address;
        if (c.opens) expected.emplace_back(c.address);
    }
    EXPECT_EQ(browser.Opened(), expected);
    // One error per refusal: 14 cases, 3 of them accepted, leave 11.
    EXPECT_EQ(Log::ErrorCount(), std::size(cases) - expected.size());
    // Length is limited too: these 3020 characters are refused.
    EXPECT_FALSE(browser.Open("https://example.org/" + std::string(3000, 'a')));
}

}  // namespace
