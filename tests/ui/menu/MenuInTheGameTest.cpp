// The menu of the shipped game scene as a player meets it: the counters' row, the start
// area with its shining pill, the spinning coin, and the shoe standing under the target
// card without its price.
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/PlayerController.h"
#include "levels/LevelController.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/ShineEffect.h"
#include "ui/SpriteAnimator/SpriteAnimationObject.h"
#include "ui/SpriteAnimator/SpriteAnimator.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Game::GameManager;
using Game::GameState;
using Platform::SceneNode;

namespace {

// StartGame has to come first in a test: until it has run, menu_ is null and At reports any path
// as missing.
class MenuInTheGameTest : public TestSupport::ShippedGameFixture {
protected:
    void StartGame() {
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
        ASSERT_TRUE(PlayUntil(GameState::Menu));
        Frames(20);
        menu_ = engine_.MainScene().Find("UICanvas/MenuPanel");
        ASSERT_NE(menu_, nullptr);
    }
    bool PlayUntil(GameState state) {
        // Steps at most 360 frames, six seconds, and none if the state is already reached. The
        // state is read again after the loop, so reaching it on the very last frame still counts.
        for (int frame = 0; frame < 6 * 60 && State() != state; ++frame) Frames(1);
        return State() == state;
    }
    // Goes through the GameManager singleton, so it can be asked only once the scene that holds
    // the manager is loaded.
    GameState State() const { return GameManager::Instance()->CurrentGameState(); }
    SceneNode* At(const std::string& path) const {
        SceneNode* n = menu_ ? menu_->Find(path) : nullptr;
        EXPECT_NE(n, nullptr) << "no " << path;
        return n;
    }
    Platform::Vec2 CentreOf(const std::string& path) {
        Platform::UiSystem::Get().UpdateLayout();
        return At(path)->GetComponent<Platform::UiRect>()->WorldBounds().Center();
    }
    // Looks the label up afresh through the level controller on each call, because the shoe is
    // rebuilt for the next level and a node kept from before would belong to the earlier one.
    SceneNode* PriceLabel() const {
        auto* levels = GameManager::Instance()->gameplayController->levelController.Get();
        SceneNode* player = levels && levels->playerController ? &levels->playerController->Node() : nullptr;
        SceneNode* price = player ? player->Find("Body/Shoe/Price") : nullptr;
        EXPECT_NE(price, nullptr) << "the shoe has no price label";
        return price;
    }

    SceneNode* menu_ = nullptr;
};

TEST_F(MenuInTheGameTest, TheCountersRowStaysFrozenOnEveryShowingOfTheMenu) {
    StartGame();
    auto* row = At("Top/StatusBar");
    auto* gem = At("Top/StatusBar/GemCounter");
    // The place on the first showing is the reference that the later showings must reproduce.
    const float gemX = gem->GetComponent<Platform::UiRect>()->AnchoredPosition().x;
    // The first pass checks the menu as the game starts, the next two check it after a run. Each
    // pass plays a run and comes back, so the next begins in the menu again.
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        ASSERT_EQ(State(), GameState::Menu);
        // While both layout components are off, nothing spreads the counters anew, which is what
        // keeps the gem counter at the same x.
        EXPECT_FALSE(row->GetComponent<Platform::HorizontalLayoutGroup>()->Enabled());
        EXPECT_FALSE(row->GetComponent<Platform::ContentSizeFitter>()->Enabled());
        EXPECT_FLOAT_EQ(gem->GetComponent<Platform::UiRect>()->AnchoredPosition().x, gemX);
        GameManager::Instance()->CheckConnectionAndStartGameplay();
        ASSERT_EQ(State(), GameState::Gameplay);
        Frames(30);
        GameManager::Instance()->ReturnMenu();
        ASSERT_TRUE(PlayUntil(GameState::Menu));
        Frames(20);
    }
}

TEST_F(MenuInTheGameTest, APressOnTheStartAreaStartsTheRunBeforeTheFingerLifts) {
    StartGame();
    Platform::UiSystem::Get().PointerDown(0, CentreOf("StartButton"));
    // Read between the down and the up, so the run must have started on the press itself.
    EXPECT_EQ(State(), GameState::Gameplay);
    // The finger lifts over the start area when the run is already on; this must neither end the
    // run nor log an error.
    Platform::UiSystem::Get().PointerUp(0, CentreOf("StartButton"));
    EXPECT_EQ(State(), GameState::Gameplay);
    // The text after << is evaluated only if the check fails, which means the list has an entry,
    // so front() is not called on an empty one.
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
}

TEST_F(MenuInTheGameTest, TheShoesPriceIsHiddenUnderTheTargetCardAndShownFromTheStartOfTheRun) {
    StartGame();
    SceneNode* price = PriceLabel();
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(price->ActiveInHierarchy());
    GameManager::Instance()->CheckConnectionAndStartGameplay();
    // No frame is stepped after the start, so the label must come up within the call itself.
    EXPECT_TRUE(price->ActiveInHierarchy());

    // The next level's shoe is built in the menu again, without its price up.
    GameManager::Instance()->ReturnMenu();
    ASSERT_TRUE(PlayUntil(GameState::Menu));
    Frames(5);
    price = PriceLabel();
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(price->ActiveInHierarchy());
}

TEST_F(MenuInTheGameTest, TheStartPillShinesOverAndOver) {
    StartGame();
    auto* shine = At("StartButton/Pill")->GetComponent<UI::ShineEffect>();
    ASSERT_NE(shine, nullptr);
    ASSERT_NE(shine->ShineMaterial(), nullptr) << "the pill has no material to shine with";
    std::set<float> places;
    // Samples every 10th frame for 240 frames, which makes 24 readings over four seconds. A band
    // that stands still would leave one entry in the set, while the check at the end asks for more
    // than 10 different places.
    for (int frame = 0; frame < 4 * 60; frame += 10) {
        EXPECT_TRUE(shine->IsShining()) << "frame " << frame;
        places.insert(shine->ShineMaterial()->GetFloat("_ShineLocation", -1));
        Frames(10);
    }
    EXPECT_GT(places.size(), 10u) << "the band does not move";
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
}

TEST_F(MenuInTheGameTest, TheCoinsOfTheMenusAndTheRunsCountersSpin) {
    StartGame();
    const auto* clip =
        Platform::AssetCache::Load<Vexlo::SpriteAnimator::SpriteAnimationObject>("ui/coin_spin/CoinSpin");
    ASSERT_TRUE(clip && !clip->SpriteAnimations.empty());
    const std::vector<Platform::Sprite*>& frames = clip->SpriteAnimations.front().Frames;
    ASSERT_EQ(frames.size(), 8u);
    // How many of the spin's frames the coin shows in a second.
    const auto spins = [&](const Platform::UiImage* coin) {
        // The sprite is read before each step, so the 60 samples begin with the one showing now.
        std::set<const Platform::Sprite*> shown;
        for (int frame = 0; frame < 60; ++frame) {
            shown.insert(coin->sprite);
            Frames(1);
        }
        // Counts the clip's frames that were seen, not the sprites in the set, so a picture from
        // outside the clip adds nothing. The result is at most 8, and 8 means that a full turn
        // fits into the second.
        return static_cast<size_t>(std::count_if(
            frames.begin(), frames.end(), [&](const Platform::Sprite* f) { return shown.count(f) > 0; }));
    };
    EXPECT_EQ(spins(At("Top/StatusBar/GoldCounter/Icon")->GetComponent<Platform::UiImage>()), 8u)
        << "the menu's coin shows every frame of its spin in a second";
    GameManager::Instance()->CheckConnectionAndStartGameplay();
    // The run's counter lies outside the menu panel, so it is looked up from the scene and not
    // through At.
    SceneNode* runCoin = engine_.MainScene().Find("UICanvas/CurrencyPanel/Icon");
    ASSERT_NE(runCoin, nullptr);
    ASSERT_TRUE(runCoin->ActiveInHierarchy());
    EXPECT_EQ(spins(runCoin->GetComponent<Platform::UiImage>()), 8u) << "the run's coin stands still";
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
}

}  // namespace
