/*
 * Checks when a SocialSdk reports that its start is complete: in the frame after Initialize, once,
 * and not at all if the SDK is destroyed first. Starter calls Initialize from its own Start and
 * notes frame numbers, while Frames(n) runs the engine frames in which a pending completion can
 * arrive. The desktop version and the fake are held to the same timing.
 */
#include "platform/services/DesktopSocialSdk.h"
#include "platform/services/FakeSocialSdk.h"
#include "support/EngineFixture.h"

#include <memory>

using namespace Platform;

namespace {

class SocialSdkTest : public TestSupport::EngineFixture {};

// Starts the SDK from its first frame, as the game's start-up does.
class Starter : public Component {
public:
    SocialSdk* sdk = nullptr;
    // Zero stands for "not yet" in both frame numbers, which is why the test first asserts that
    // calledIn is not zero.
    uint64_t calledIn = 0;
    uint64_t completedIn = 0;
    bool initializedInCallback = false;
    void Start() override {
        calledIn = Time::FrameCount();
        sdk->Initialize(
            [this] {
                completedIn = Time::FrameCount();
                initializedInCallback = sdk->IsInitialized();
            },
            [](bool) {});
    }
};

TEST_F(SocialSdkTest, StartCompletesOnTheNextFrameNeverInsideTheCall) {
    std::unique_ptr<SocialSdk> sdks[] = {std::make_unique<DesktopSocialSdk>(),
                                         std::make_unique<FakeSocialSdk>()};
    for (auto& sdk : sdks) {
        auto* starter = Node("starter")->AddComponent<Starter>();
        starter->sdk = sdk.get();
        // This frame runs Start and so Initialize; the completion belongs to the next one. If
        // calledIn is 5, completedIn must be 6.
        Frames(1);
        ASSERT_NE(starter->calledIn, 0u);
        EXPECT_EQ(starter->completedIn, 0u);
        EXPECT_FALSE(sdk->IsInitialized());
        Frames(1);
        EXPECT_EQ(starter->completedIn, starter->calledIn + 1);
        EXPECT_TRUE(starter->initializedInCallback);
    }
}

TEST_F(SocialSdkTest, CalledOutsideAFrameItCompletesInTheFirstFrameAfter) {
    DesktopSocialSdk sdk;
    int done = 0;
    sdk.Initialize([&] { ++done; }, {});
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    Frames(3);
    EXPECT_EQ(done, 1);
}

TEST_F(SocialSdkTest, AServiceGoneBeforeTheFrameNeverCallsBack) {
    int done = 0;
    {
        DesktopSocialSdk sdk;
        sdk.Initialize([&] { ++done; }, {});
    }
    // The SDK is gone with its completion pending, but done is still alive, so a late call would
    // be counted.
    Frames(2);
    EXPECT_EQ(done, 0);
}

TEST_F(SocialSdkTest, FakeFailsWhenToldAndReportsVisibilityAndActivations) {
    FakeSocialSdk sdk;
    sdk.SetStartSucceeds(false);
    // Starts as true so that a callback that does not come fails the test too.
    bool initialized = true;
    std::vector<bool> shown;
    sdk.Initialize([&] { initialized = sdk.IsInitialized(); },
                   [&](bool isShown) { shown.push_back(isShown); });
    Frames(1);
    EXPECT_FALSE(initialized);
    sdk.SetGameShown(false);
    sdk.SetGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    sdk.ActivateApp();
    EXPECT_EQ(sdk.ActivationCount(), 1);
    EXPECT_EQ(sdk.InitializeCount(), 1);
}

}  // namespace
