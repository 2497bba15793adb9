/*
 * Runs real frames to test three pieces of UI motion: the button squeeze, the shine band and the
 * hand that follows a finger. The base class sets up a 1080 x 1920 screen and a canvas, and two
 * classes derived from it add what the shine and the hand need. A test first calls its Make
 * method, which hangs the node under the canvas, then sends pointer or touch events, steps frames
 * and reads scale, material or position. The timings count on 60 frames a second, so 13 frames are
 * about 0.217 s.
 */
#include "game/GameManager.h"
#include "game/HapticManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/render/Material.h"
#include "platform/services/HapticsService.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "save/PlayerPrefKeys.h"
#include "support/GameFixture.h"
#include "ui/ButtonAnimator.h"
#include "ui/HandController.h"
#include "ui/ShineEffect.h"

#include <gmock/gmock.h>

using Platform::Vec2;
using Platform::Vec3;

namespace {

class UiEffectsTest : public TestSupport::GameFixture {
protected:
    UiEffectsTest() {
        Platform::UiSystem::Get().SetScreenSize({1080, 1920});
        canvasNode = Node("Canvas");
        canvas = canvasNode->AddComponent<Platform::Canvas>();
    }
    // A 300 x 120 button in the middle of the screen, with an animator.
    void MakeButton() {
        // The tree is put together while detached, so the animator joins the canvas with its rect,
        // image and button already beside it.
        auto tree = std::make_unique<Platform::SceneNode>("Play");
        rect = tree->AddComponent<Platform::UiRect>();
        rect->SetSizeDelta({300, 120});
        tree->AddComponent<Platform::UiImage>();
        button = tree->AddComponent<Platform::Button>();
        animator = tree->AddComponent<UI::ButtonAnimator>();
        buttonNode = canvasNode->AddChild(std::move(tree));
    }
    Vec2 Middle() { return {540, 960}; }
    // Size in the button's own units, before its scale. At scale 0.8 an area that still covers 300
    // pixels has to measure 375, since 375 x 0.8 = 300.
    Vec2 AreaSize() { return animator->ClickableArea()->GetComponent<Platform::UiRect>()->SizeDelta(); }

    // The constructor sets the canvas pointers; the button pointers stay null until MakeButton
    // runs. The node tree, not the test, owns what they point to.
    Platform::SceneNode* canvasNode;
    Platform::Canvas* canvas;
    Platform::SceneNode* buttonNode = nullptr;
    Platform::UiRect* rect = nullptr;
    Platform::Button* button = nullptr;
    UI::ButtonAnimator* animator = nullptr;
};

TEST_F(UiEffectsTest, AButtonGetsAnInvisibleHitAreaOfItsOwnSize) {
    MakeButton();
    Platform::UiImage* area = animator->ClickableArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Node().Name(), "ClickableArea");
    EXPECT_EQ(area->Node().Parent(), buttonNode);
    EXPECT_EQ(area->color, Platform::ColorRGBA(0));
    EXPECT_TRUE(area->raycastTarget);
    EXPECT_EQ(AreaSize(), Vec2(300, 120));
}

TEST_F(UiEffectsTest, PressingSqueezesWithALightTapAndReleasingSpringsBack) {
    MakeButton();
    Frames(1);
    Platform::UiSystem::Get().PointerDown(0, Middle());
    EXPECT_THAT(haptics_->Played(), testing::ElementsAre(Platform::HapticPattern::LightImpact));
    Frames(13);  // 0.2 s and a little
    EXPECT_NEAR(buttonNode->LocalScale().x, 0.8f, 1e-4f);
    // On screen the hit area is as big as the button was.
    EXPECT_NEAR(AreaSize().x * buttonNode->LocalScale().x, 300, 0.5f);

    Platform::UiSystem::Get().PointerUp(0, Middle());
    Frames(13);
    EXPECT_NEAR(buttonNode->LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(AreaSize().x, 300, 1e-3f);
    EXPECT_EQ(haptics_->Played().size(), 1u);  // none on release
}

TEST_F(UiEffectsTest, AQuickTapSpringsBackFromWhereTheSqueezeHadGot) {
    MakeButton();
    Frames(1);
    Platform::UiSystem::Get().PointerDown(0, Middle());
    // Three frames are 0.05 s, a quarter of the 0.2 s squeeze, so the release comes while the
    // scale is still on its way down.
    Frames(3);
    const float reached = buttonNode->LocalScale().x;
    ASSERT_LT(reached, 1);
    Platform::UiSystem::Get().PointerUp(0, Middle());
    Frames(1);
    // One step of the spring from `reached`, not from the squeezed end.
    EXPECT_LT(std::abs(buttonNode->LocalScale().x - reached), 0.1f);
    Frames(13);
    EXPECT_NEAR(buttonNode->LocalScale().x, 1, 1e-4f);
}

TEST_F(UiEffectsTest, AButtonThatCannotBePressedNeitherSqueezesNorTaps) {
    MakeButton();
    Frames(1);
    // Each pass blocks the press in one way only: first interactable is false on an enabled
    // component, then the component is disabled with interactable true.
    for (int c = 0; c < 2; ++c) {
        button->interactable = c == 1;
        button->SetEnabled(c == 0);
        Platform::UiSystem::Get().PointerDown(0, Middle());
        Frames(13);
        Platform::UiSystem::Get().PointerUp(0, Middle());
        EXPECT_EQ(buttonNode->LocalScale(), Vec3(1));
    }
    EXPECT_TRUE(haptics_->Played().empty());
}

TEST_F(UiEffectsTest, WithVibrationOffTheSqueezeIsSilent) {
    // The setting is off before the button exists, and the squeeze still has to reach 0.8; only
    // the haptic is dropped.
    Game::GameManager::SetIsVibrationEnabled(false);
    MakeButton();
    Frames(1);
    Platform::UiSystem::Get().PointerDown(0, Middle());
    Frames(13);
    EXPECT_NEAR(buttonNode->LocalScale().x, 0.8f, 1e-4f);
    EXPECT_TRUE(haptics_->Played().empty());
}

class ShineTest : public UiEffectsTest {
protected:
    UI::ShineEffect* MakeShine(UI::ShineEffect::ShineAnimationType type) {
        auto tree = std::make_unique<Platform::SceneNode>("Gem");
        tree->AddComponent<Platform::UiRect>();
        image = tree->AddComponent<Platform::UiImage>();
        image->material = &shared;
        shine = tree->AddComponent<UI::ShineEffect>();
        // Type and speed are set before the node joins the canvas, because the two OnEnable modes
        // start without any further call.
        shine->shineAnimationType = type;
        shine->shineSpeed = 2;  // half a second a pass
        node = canvasNode->AddChild(std::move(tree));
        return shine;
    }
    // The -1 fallback lies outside the band's path from 0 to 1, so an unset location cannot pass
    // for a real one.
    float Location() { return shine->ShineMaterial()->GetFloat("_ShineLocation", -1); }

    Platform::Material shared{"ui"};
    Platform::UiImage* image = nullptr;
    UI::ShineEffect* shine = nullptr;
    Platform::SceneNode* node = nullptr;
};

TEST_F(ShineTest, OneBandCrossesTheImageWhenItIsEnabled) {
    MakeShine(UI::ShineEffect::ShineAnimationType::OnEnableSingle);
    Frames(1);
    Platform::Material* own = shine->ShineMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);  // the image shines on a copy
    EXPECT_EQ(image->material, own);
    EXPECT_FLOAT_EQ(own->GetFloat("_ShineWidth"), 0.1f);
    EXPECT_FLOAT_EQ(own->GetFloat("_ShinePower"), 0.5f);
    EXPECT_EQ(own->GetColor("_ShineColor"), Platform::ColorRGBA(1));
    EXPECT_GT(Location(), 0);
    EXPECT_LT(Location(), 0.1f);
    // 31 frames in all make 0.517 s, just past the 0.5 s a pass takes, so the band rests at its
    // end.
    Frames(30);
    EXPECT_FLOAT_EQ(Location(), 1);
    EXPECT_FALSE(shine->IsShining());
    EXPECT_FALSE(shared.HasFloat("_ShineLocation"));
}

TEST_F(ShineTest, ASingleBandStopsAtZeroWhenTheImageIsSwitchedOff) {
    MakeShine(UI::ShineEffect::ShineAnimationType::OnEnableSingle);
    // After 10 frames the band is a third of the way across, so the 0 below comes from switching
    // off and not from a band that never moved.
    Frames(10);
    node->SetActive(false);
    EXPECT_FLOAT_EQ(Location(), 0);
    EXPECT_FALSE(shine->IsShining());
}

TEST_F(ShineTest, ALoopSwitchedOffAndOnStartsAgainFromZeroAsOneLoop) {
    MakeShine(UI::ShineEffect::ShineAnimationType::OnEnableLoop);
    // 20 frames are 0.667 s, so the loop is already in its second pass when the image goes off.
    Frames(20);
    node->SetActive(false);
    EXPECT_TRUE(shine->IsShining());  // a loop runs on while the image is off
    Frames(5);
    node->SetActive(true);
    EXPECT_FLOAT_EQ(Location(), 0);
    Frames(3);
    EXPECT_NEAR(Location(), 3.0f / 30, 1e-4f);
    // One tween, though the first loop was still running when the image went off: the new loop
    // takes its place instead of joining it.
    EXPECT_EQ(Platform::TweenManager::Get().ActiveCount(), 1u);
}

TEST_F(ShineTest, AManualShinePlaysOnlyOnRequestAndGivesTheMaterialBackWhenDestroyed) {
    MakeShine(UI::ShineEffect::ShineAnimationType::Manual);
    Frames(5);
    EXPECT_FALSE(shine->IsShining());
    shine->PlayShine();
    shine->PlayShine();  // the second replaces the first
    EXPECT_EQ(Platform::TweenManager::Get().ActiveCount(), 1u);
    Platform::Destroy(shine);
    Frames(1);
    EXPECT_EQ(image->material, &shared);
}

class HandTest : public UiEffectsTest {
protected:
    void MakeHand(bool handActive) {
        settings.handActive = handActive;
        auto* holder = Node("GameManager");
        // The holder is inactive while the component is added, so gameSettings is in place when
        // the manager first becomes active.
        holder->SetActive(false);
        holder->AddComponent<Game::GameManager>()->gameSettings = &settings;
        holder->SetActive(true);
        // The input system owns the source; the test keeps only its address to feed it touches.
        touches = &engine_.GetSystem<Platform::InputSystem>().SetSource(
            std::make_unique<Platform::ScriptedTouchSource>());
        hand = canvasNode->CreateChild("Hand");
        hand->AddComponent<Platform::UiRect>();
        open = hand->CreateChild("Open")->AddComponent<Platform::UiImage>();
        down = hand->CreateChild("Down")->AddComponent<Platform::UiImage>();
        // Same order as for the manager: the controller gets its images and canvas before the node
        // goes active.
        hand->SetActive(false);
        auto* c = hand->AddComponent<UI::HandController>();
        c->normalHand = open;
        c->handDown = down;
        c->parentCanvas = canvas;
        hand->SetActive(true);
        controller = c;
    }

    Game::GameSettings settings;
    Platform::ScriptedTouchSource* touches = nullptr;
    Platform::SceneNode* hand = nullptr;
    Platform::UiImage *open = nullptr, *down = nullptr;
    UI::HandController* controller = nullptr;
};

TEST_F(HandTest, TheHandFollowsTheFingerAndPressesWhileItIsDown) {
    MakeHand(true);
    Frames(1);
    EXPECT_TRUE(open->Enabled());
    EXPECT_FALSE(down->Enabled());
    touches->Press(0, {200, 300});
    Frames(1);
    EXPECT_NEAR(hand->Position().x, 200, 0.01f);
    EXPECT_NEAR(hand->Position().y, 300, 0.01f);
    EXPECT_TRUE(down->Enabled());
    EXPECT_FALSE(open->Enabled());
    touches->Move(0, {400, 800});
    // The last argument delays the release by one frame, so the finger is at (400, 800) for a
    // frame before it lifts. The hand stays there afterwards.
    touches->Release(0, {400, 800}, 1);
    Frames(3);
    EXPECT_NEAR(hand->Position().x, 400, 0.01f);
    EXPECT_NEAR(hand->Position().y, 800, 0.01f);
    EXPECT_TRUE(open->Enabled());
    EXPECT_FALSE(down->Enabled());
}

TEST_F(HandTest, SwitchedOffTheHandHidesAndStaysPut) {
    MakeHand(false);
    Frames(1);
    const Vec3 before = hand->Position();
    touches->Press(0, {200, 300});
    Frames(2);
    EXPECT_FALSE(controller->IsActive());
    EXPECT_FALSE(open->Enabled());
    EXPECT_FALSE(down->Enabled());
    EXPECT_EQ(hand->Position(), before);
}

}  // namespace
