/*
 * Checks which implementation answers a call made through Services, and when it changes. A test
 * resets the shared set to fakes, lays a scoped FakeServices over it, or installs the desktop
 * services, then calls through the accessors and looks at what was recorded or written. The
 * installed set outlives a test, so the fixture puts fakes back at its end.
 */
#include "ServiceTestSupport.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class ServicesTest : public TestSupport::EngineFixture {
protected:
    // The desktop services installed below are bound to one test's temporary folder, so they must
    // not stay to answer the next test.
    ~ServicesTest() override { Services::ResetToFakes(); }
};

TEST_F(ServicesTest, TheProcessStartsWithFakesAndATestGetsFreshOnes) {
    Services::ResetToFakes();
    EXPECT_NE(dynamic_cast<FakeAnalyticsService*>(&Services::Analytics()), nullptr);
    EXPECT_NE(dynamic_cast<FakeNotificationService*>(&Services::Notifications()), nullptr);
    // Leaves a mark in the standing fake, so that the empty list at the start of the scope proves
    // a fresh recorder.
    Services::Analytics().DesignEvent("Before");
    {
        FakeServices fakes;
        EXPECT_TRUE(fakes.analytics.Designs().empty());
        Services::Analytics().DesignEvent("FailRewarded");
        Services::Haptics().Play(HapticPattern::LightImpact);
        Services::Browser().Open("https://example.org/privacy");
        EXPECT_EQ(fakes.analytics.DesignNames(), std::vector<std::string>{"FailRewarded"});
        EXPECT_EQ(fakes.haptics.Played(), std::vector<HapticPattern>{HapticPattern::LightImpact});
        EXPECT_EQ(fakes.browser.Opened(), std::vector<std::string>{"https://example.org/privacy"});
    }
    // The fake is looked up again because the scope has replaced it: this one must know neither
    // "Before" nor "FailRewarded".
    auto* after = dynamic_cast<FakeAnalyticsService*>(&Services::Analytics());
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->Designs().empty());
}

TEST_F(ServicesTest, SettingNullPutsAFakeBack) {
    Services::SetReview(nullptr);
    EXPECT_NE(dynamic_cast<FakeReviewService*>(&Services::Review()), nullptr);
}

TEST_F(ServicesTest, DesktopServicesWriteOnlyIntoTheDataFolderAndHonourOffline) {
    ServiceTest::TempFolder folder;
    DesktopServices::Install({folder.Path(), true, {}, {}});
    EXPECT_FALSE(Services::Internet().IsReachable());
    Services::Analytics().Initialize();
    Services::Notifications().CancelAll();
    EXPECT_TRUE(std::filesystem::exists(folder / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json"));
    EXPECT_FALSE(Services::Mute().IsMuted());
    EXPECT_FALSE(Services::Browser().Open("file:///etc/passwd"));
}

TEST(DeviceMute, FakeRaisesOnlyRealChanges) {
    FakeDeviceMute mute;
    std::vector<bool> changes;
    int owner = 0;
    mute.MuteChanged.Subscribe(&owner, [&](bool muted) { changes.push_back(muted); });
    mute.SetMuted(true);
    // The second true is no change, so three calls give two events.
    mute.SetMuted(true);
    mute.SetMuted(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
