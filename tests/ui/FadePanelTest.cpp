/*
 * Checks the three looks of a screen cover: doors that meet, a full image that fades in, and a
 * shape that grows. The fixture builds a cover with the art for all of them, starting invisible
 * and letting touches through. Play starts a look and records when the closed and finished
 * callbacks arrive, with a snapshot of the cover at the moment it closes. The tests then compare
 * these times and states with the expected course of each look.
 */
#include "platform/core/Time.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/GameFixture.h"
#include "ui/FadePanel.h"

using UI::Panels::FadePanel;
using FadeType = UI::Panels::FadePanel::FadeType;

namespace {

class FadePanelTest : public TestSupport::GameFixture {
protected:
    FadePanelTest() {
        Platform::SceneNode* node = Node("Cover");
        node->AddComponent<Platform::UiRect>();
        group = node->AddComponent<Platform::FadeGroup>();
        group->alpha = 0;
        group->blocksHits = false;
        cover = node->AddComponent<FadePanel>();
        // Each door is 780 wide, which is also how far it sits from the centre when open: -780 on
        // the left and 780 on the right.
        auto rect = [&](const char* name) {
            auto* r = node->CreateChild(name)->AddComponent<Platform::UiRect>();
            r->SetSizeDelta({780, 1920});
            return r;
        };
        cover->left = leftDoor = rect("Left");
        cover->right = rightDoor = rect("Right");
        full = node->CreateChild("Full")->AddComponent<Platform::UiImage>();
        full->color = {0.2f, 0.3f, 0.4f, 0};
        // Starts switched off so that a test can see the look itself switch the image on.
        full->Node().SetActive(false);
        cover->fullImage = full;
        grow = node->CreateChild("Grow")->AddComponent<Platform::UiImage>();
        cover->growImage = grow;
    }

    // Plays the look, recording when each callback came and what the cover looked like then.
    void Play(FadeType type) {
        cover->fadeType = type;
        started = Platform::Time::Now();
        cover->PlayFadeAnimation(
            [this] {
                closedAt = Platform::Time::Now() - started;
                LookWhenClosed();
            },
            [this] { finishedAt = Platform::Time::Now() - started; });
    }
    // Runs inside the first callback, because by the end of the frames a test steps the cover has
    // opened again and these values are gone.
    void LookWhenClosed() {
        leftAtClose = leftDoor->AnchoredPosition();
        rightAtClose = rightDoor->AnchoredPosition();
        alphaAtClose = full->Alpha();
        growAtClose = grow->Node().LocalScale().x;
        groupAtClose = group->alpha;
        blockingAtClose = group->blocksHits;
    }

    Platform::FadeGroup* group;
    FadePanel* cover;
    Platform::UiRect *leftDoor, *rightDoor;
    Platform::UiImage *full, *grow;
    // The -1 start values match no expected result, so a callback that never came makes the checks
    // fail.
    double started = 0, closedAt = -1, finishedAt = -1;
    Platform::Vec2 leftAtClose{-1}, rightAtClose{-1};
    float alphaAtClose = -1, growAtClose = -1, groupAtClose = -1;
    bool blockingAtClose = false;
};

// Callbacks can only arrive on a frame, so times are compared with a tolerance of one and a half
// frames, or 0.025 s.
constexpr double kFrame = 1.0 / 60;

TEST_F(FadePanelTest, TheDoorsMeetHoldForAMomentAndOpenAgain) {
    Play(FadeType::HorizontalFade);
    // The doors are in their open places as soon as the call returns, before any frame has run.
    EXPECT_EQ(leftDoor->AnchoredPosition(), Platform::Vec2(-780, 0));
    EXPECT_EQ(rightDoor->AnchoredPosition(), Platform::Vec2(780, 0));
    Frames(60);
    EXPECT_NEAR(closedAt, 0.25, 1.5 * kFrame);
    EXPECT_NEAR(finishedAt, 0.65, 1.5 * kFrame);
    EXPECT_NEAR(finishedAt - closedAt, 0.40, 1.5 * kFrame);  // 0.15 covered, 0.25 opening
    EXPECT_EQ(leftAtClose, Platform::Vec2(0));
    EXPECT_EQ(rightAtClose, Platform::Vec2(0));
    EXPECT_TRUE(blockingAtClose);
    EXPECT_FLOAT_EQ(groupAtClose, 1);
    EXPECT_EQ(leftDoor->AnchoredPosition(), Platform::Vec2(-780, 0));
    EXPECT_EQ(rightDoor->AnchoredPosition(), Platform::Vec2(780, 0));
}

// Half a second in and half a second out, with no hold between. Only the alpha changes; the image
// stays switched on at the end with alpha 0.
TEST_F(FadePanelTest, TheFullImageFadesInAndOutKeepingItsColour) {
    Play(FadeType::VerticalFade);
    EXPECT_TRUE(full->Node().ActiveSelf());
    Frames(70);
    EXPECT_NEAR(closedAt, 0.5, 1.5 * kFrame);
    EXPECT_NEAR(finishedAt, 1.0, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(alphaAtClose, 1);
    EXPECT_FLOAT_EQ(full->Alpha(), 0);
    EXPECT_EQ(Platform::Vec3(full->color), Platform::Vec3(0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(full->Node().ActiveSelf());
}

TEST_F(FadePanelTest, TheShapeGrowsOverTheScreenAndShrinksAfterAFrame) {
    Play(FadeType::Grow);
    EXPECT_FLOAT_EQ(grow->Node().LocalScale().x, 0);
    Frames(40);
    EXPECT_NEAR(closedAt, 0.25, 1.5 * kFrame);
    // 0.25 s growing, one frame fully covered, then 0.25 s shrinking: about 0.517 s.
    EXPECT_NEAR(finishedAt, 0.5 + kFrame, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(growAtClose, 50);
    EXPECT_FLOAT_EQ(grow->Node().LocalScale().x, 0);
}

TEST_F(FadePanelTest, EveryLookEndsInvisibleAndLetsTouchesThroughEvenWithoutCallbacks) {
    for (FadeType type : {FadeType::VerticalFade, FadeType::HorizontalFade, FadeType::Grow}) {
        SCOPED_TRACE(Platform::EnumName(type));
        cover->fadeType = type;
        cover->PlayFadeAnimation({}, {});
        EXPECT_FLOAT_EQ(group->alpha, 1);
        EXPECT_TRUE(group->blocksHits);
        // 70 frames are about 1.17 s, longer than the slowest look (1 s), so each look is over
        // before the next one starts on the same cover.
        Frames(70);
        EXPECT_FLOAT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->blocksHits);
    }
}

TEST_F(FadePanelTest, ALookWithoutItsArtStillCallsBothBackAndSaysWhy) {
    cover->fullImage = nullptr;
    bool closed = false, finished = false;
    // No frame is stepped here: both callbacks must run before the call returns, or a caller
    // waiting for them would be stuck behind the cover.
    cover->PlayFadeAnimation([&] { closed = true; }, [&] { finished = true; });
    EXPECT_TRUE(closed && finished);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_TRUE(ErrorMentions({"FadePanel", "VerticalFade"}));
}

}  // namespace
