// The target-shoe preview through a run: large in the menu with its caption, in the corner
// during the run, beside the podium at the finish, back in the middle at the end. It never
// takes a touch.
#include "ResultFixture.h"
#include "game/EventManager.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiRect.h"
#include "ui/result/TargetShoePanel.h"

namespace ResultTests {
namespace {

using Game::EventManager;
using Platform::Vec2;
using Platform::Vec3;

class TargetShoePanelTest : public ResultFixture {
protected:
    void SetUp() override {
        WithGame();
        // The level controller only holds the level here; it never builds one.
        Platform::SceneNode* levels = Node("Levels");
        levels->SetActive(false);
        auto* controller = levels->AddComponent<RunnerTools::Scripts::LevelController>();
        level.levelID = 4;
        level.targetShoeSprite = &picture;
        controller->activeLevelData = &level;
        gameplay_->levelController = controller;

        root = Load("TargetShoePanel");
        ASSERT_NE(root, nullptr);
        frame = root->Find("TargetShoe")->GetComponent<Platform::UiRect>();
        caption = root->Find("MatchText");
        spot = root->Find("FinishSpot");
        image = root->Find("TargetShoe/Image")->GetComponent<Platform::UiImage>();
        root->GetComponent<UI::Panels::TargetShoePanel>()->ShowPanel();
        Frames(1);
    }
    float Scale() const { return frame->Node().LocalScale().x; }
    void ExpectCentred() const {
        EXPECT_EQ(frame->Pivot(), Vec2(0.5f));
        EXPECT_EQ(frame->AnchorMin(), Vec2(0.5f));
        EXPECT_EQ(frame->AnchorMax(), Vec2(0.5f));
        EXPECT_EQ(frame->Node().LocalPosition(), Vec3(0));
    }

    RunnerTools::Scripts::LevelData level;
    Platform::Sprite picture;
    Platform::SceneNode* root = nullptr;
    Platform::UiRect* frame = nullptr;
    Platform::SceneNode* caption = nullptr;
    Platform::SceneNode* spot = nullptr;
    Platform::UiImage* image = nullptr;
};

TEST_F(TargetShoePanelTest, ALoadedLevelShowsItsPictureLargeInTheMiddleWithTheCaption) {
    EventManager::OnLevelLoaded();
    Frames(1);
    EXPECT_EQ(image->sprite, &picture);
    EXPECT_FLOAT_EQ(Scale(), 2);
    ExpectCentred();
    EXPECT_TRUE(caption->ActiveInHierarchy());
    // An overlay: a tap on the preview reaches whatever lies below.
    EXPECT_EQ(Platform::UiSystem::Get().Raycast(frame->WorldBounds().Center()), nullptr);
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

TEST_F(TargetShoePanelTest, AtTheRunStartThePreviewShrinksIntoTheTopRightCorner) {
    EventManager::OnLevelLoaded();
    Frames(1);
    frame->SetSizeDelta({200, 100});
    EventManager::OnGameplayStarted();
    EXPECT_FALSE(caption->ActiveSelf());
    EXPECT_EQ(frame->Pivot(), Vec2(1));
    EXPECT_EQ(frame->AnchorMin(), Vec2(1));
    // Kept in place against the new corner anchor (the canvas is 1080 x 1920), then moved
    // by height and width times the scale of 2, each halved.
    const Vec2 kept(-540, -960);
    const Vec2 moved = frame->AnchoredPosition() - kept;
    EXPECT_NEAR(moved.x, 100, 1e-3f);
    EXPECT_NEAR(moved.y, 200, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 1, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(frame->AnchoredPosition().x, -25, 1e-3f);
    EXPECT_NEAR(frame->AnchoredPosition().y, -50, 1e-3f);
}

TEST_F(TargetShoePanelTest, AtTheFinishItFliesToThePodiumSpotAndGrows) {
    EventManager::OnLevelLoaded();
    EventManager::OnGameplayStarted();
    Seconds(1);
    EventManager::OnFinishStage();
    EXPECT_EQ(frame->Pivot(), Vec2(0.5f));
    Seconds(0.5f);
    const Vec3 at = frame->Node().Position();
    EXPECT_NEAR(at.x, spot->Position().x, 0.01f);
    EXPECT_NEAR(at.y, spot->Position().y, 0.01f);
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 1.42f, 1e-4f);
}

TEST_F(TargetShoePanelTest, TheRunsEndPutsItBackInTheMiddleEvenIfAMoveWasUnderWay) {
    EventManager::OnLevelLoaded();
    EventManager::OnGameplayStarted();
    Seconds(0.3f);  // lost at once: the shrink and the move to the corner have not finished
    EventManager::OnGameplayFinished(false);
    Frames(1);
    ExpectCentred();
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_TRUE(caption->ActiveSelf());
    Seconds(1);
    ExpectCentred();
    EXPECT_FLOAT_EQ(Scale(), 1);
    // The next level doubles it again, also when it is built right as the run ends.
    EventManager::OnGameplayStarted();
    Seconds(1);
    EventManager::OnFinishStage();
    Seconds(1);
    EventManager::OnGameplayFinished(true);
    EventManager::OnLevelLoaded();
    Frames(1);
    ExpectCentred();
    EXPECT_FLOAT_EQ(Scale(), 2);
}

}  // namespace
}  // namespace ResultTests
