// The tutorial hand of the shipped game: on the first level it follows the finger through
// the run and presses while the finger is down; on later levels and at the finish it is gone.
#include "game/EventManager.h"
#include "game/GameManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/UiImage.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"

#include <memory>
#include <string>

using Game::GameManager;
using Game::GameState;
using Platform::SceneNode;

namespace {

// Plays the shipped scene with scripted touches. The fixture serves plain and parameterized tests
// alike, but GetParam may be called only from the parameterized ones.
class TutorialHandTest : public TestSupport::ShippedGameFixture, public testing::WithParamInterface<int> {
protected:
    TutorialHandTest() {
        // The input system takes ownership of the source; touches_ only borrows it to feed in
        // touches.
        touches_ = &engine_.GetSystem<Platform::InputSystem>().SetSource(
            std::make_unique<Platform::ScriptedTouchSource>());
    }

    // The game up to the start of a run of `level`.
    void StartRun(int level) {
        // The level is set before the scene loads, so the game comes up on it.
        Save::LevelSaveData::SetLevel(level);
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
        // Steps one frame at a time and stops as soon as the menu is reached, giving up after 360
        // frames; the assertion below then tells the two outcomes apart.
        for (int frame = 0; frame < 6 * 60 && State() != GameState::Menu; ++frame) Frames(1);
        ASSERT_EQ(State(), GameState::Menu);
        hand_ = engine_.MainScene().Find("UICanvas/GameplayPanel/Tutorial/Hand");
        ASSERT_NE(hand_, nullptr);
        EXPECT_FALSE(hand_->ActiveInHierarchy()) << "the hand shows in the menu";
        GameManager::Instance()->CheckConnectionAndStartGameplay();
        ASSERT_EQ(State(), GameState::Gameplay);
        Frames(2);
    }
    GameState State() const { return GameManager::Instance()->CurrentGameState(); }
    // Both conditions matter: an image can be enabled while the hand above it is off, and that
    // counts as not shown.
    bool Shown(const char* image) const {
        auto* i = hand_->Find(image)->GetComponent<Platform::UiImage>();
        return hand_->ActiveInHierarchy() && i->IsActiveAndEnabled();
    }

    Platform::ScriptedTouchSource* touches_ = nullptr;
    SceneNode* hand_ = nullptr;
};

TEST_F(TutorialHandTest, OnTheFirstLevelTheHandFollowsTheFingerAndPressesWithIt) {
    StartRun(1);
    ASSERT_TRUE(hand_->ActiveInHierarchy());
    EXPECT_TRUE(Shown("Open"));
    EXPECT_FALSE(Shown("Down"));
    touches_->Press(0, {200, 300});
    Frames(1);
    // One frame after the press the hand is within half a unit of the touch point, and the pressed
    // image has replaced the open one.
    EXPECT_NEAR(hand_->Position().x, 200, 0.5f);
    EXPECT_NEAR(hand_->Position().y, 300, 0.5f);
    EXPECT_TRUE(Shown("Down"));
    EXPECT_FALSE(Shown("Open"));
    touches_->Move(0, {330, 280});
    Frames(1);
    EXPECT_NEAR(hand_->Position().x, 330, 0.5f);
    touches_->Release(0, {330, 280}, 1);
    Frames(2);
    EXPECT_TRUE(Shown("Open"));
    EXPECT_FALSE(Shown("Down"));

    // The finish is raised directly as an event, and the hand must be gone when the call returns,
    // with no frame stepped.
    Game::EventManager::OnFinishStage();
    EXPECT_FALSE(hand_->ActiveInHierarchy()) << "the hand stays at the finish";
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
}

TEST_P(TutorialHandTest, OnLaterLevelsThereIsNoHand) {
    StartRun(GetParam());
    EXPECT_FALSE(hand_->ActiveInHierarchy());
    // A touch must not bring the hand back on these levels either.
    touches_->Press(0, {200, 300});
    Frames(2);
    EXPECT_FALSE(hand_->ActiveInHierarchy());
}

// Level 1 is left out because it is the one that shows the hand.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialHandTest, testing::Values(2, 5));

}  // namespace
