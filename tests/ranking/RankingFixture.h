#pragma once
// The game scene as it ships, loaded headless with a fresh store, and a few ways into its
// ranking parts: the board, the rank system, the leagues and the profile. Taps go through
// the UI's pointer events, at the middle of what is tapped.
#include "game/GameManager.h"
#include "platform/core/AssetCache.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneNode.h"
#include "platform/services/TableLocalizationService.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "ranking/CustomizationPanelController.h"
#include "ranking/LeaderboardPanel.h"
#include "ranking/LeagueSystem.h"
#include "ranking/LeagueUpPanel.h"
#include "ranking/PlayerRankSystem.h"
#include "ranking/RankPrefKeys.h"
#include "ranking/SuccessClimb.h"
#include "support/GameFixture.h"
#include "ui/ExtensionMethod.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestSupport {

class RankingFixture : public GameFixture {
protected:
    RankingFixture() {
        UI::Panels::ExtensionMethod::OnButtonClicked.Clear();
        Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
        // The game's own tables, in English, so shown texts read as a player sees them.
        auto tables = std::make_unique<Platform::TableLocalizationService>();
        tables->SetLanguage("en");
        Platform::Services::SetLocalization(std::move(tables));
    }
    ~RankingFixture() override { UI::Panels::ExtensionMethod::OnButtonClicked.Clear(); }

    // Loads the game scene and plays it up to the open menu.
    void LoadGame() {
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
        for (int frame = 0; frame < 600 && Manager().CurrentGameState() != Game::GameState::Menu; ++frame)
            Frames(1);
        ASSERT_EQ(Manager().CurrentGameState(), Game::GameState::Menu);
        Frames(30);  // the menu's parts pop in
        board_ =
            engine_.MainScene().Container().GetComponentInChildren<UI::Leaderboard::LeaderboardPanel>(true);
        ASSERT_NE(board_, nullptr);
        ranks_ = board_->GetComponent<UI::Leaderboard::PlayerRankSystem>();
        leagues_ = board_->GetComponent<UI::Leaderboard::LeagueSystem>();
        ASSERT_NE(ranks_, nullptr);
        ASSERT_NE(leagues_, nullptr);
        leagueUp_ = dynamic_cast<UI::Leaderboard::LeagueUpPanel*>(board_->leagueUpPanel.Get());
        profile_ =
            board_->Node().GetComponentInChildren<Casual::Leaderboard::Scripts::CustomizationPanelController>(
                true);
        ASSERT_NE(leagueUp_, nullptr);
        ASSERT_NE(profile_, nullptr);
    }

    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Plays frames until the board's climb has ended (or gives up after a minute).
    void UntilClimbEnds() {
        for (int frame = 0; frame < 3600 && board_->IsClimbing(); ++frame) Frames(1);
        EXPECT_FALSE(board_->IsClimbing());
    }

    Platform::SceneNode* Find(const std::string& path) {
        Platform::SceneNode* n = engine_.MainScene().Container().Find(path);
        EXPECT_NE(n, nullptr) << "no " << path;
        return n;
    }
    static Platform::Vec2 CentreOf(const Platform::SceneNode& n) {
        Platform::UiSystem::Get().UpdateLayout();
        return n.GetComponent<Platform::UiRect>()->WorldBounds().Center();
    }
    // A tap at the middle of the node; it must reach that node (or one of its children).
    void Tap(const Platform::SceneNode& n) {
        const Platform::Vec2 at = CentreOf(n);
        bool reaches = false;
        for (Platform::SceneNode* hit = Platform::UiSystem::Get().Raycast(at); hit; hit = hit->Parent())
            reaches = reaches || hit == &n;
        Platform::SceneNode* top = Platform::UiSystem::Get().Raycast(at);
        EXPECT_TRUE(reaches) << n.Path() << " is covered by " << (top ? top->Path() : std::string("nothing"));
        Platform::UiSystem::Get().PointerDown(0, at);
        Platform::UiSystem::Get().PointerUp(0, at);
    }
    void Tap(const std::string& path) {
        if (Platform::SceneNode* n = Find(path)) Tap(*n);
    }

    static Game::GameManager& Manager() { return *Game::GameManager::Instance(); }

    UI::Leaderboard::LeaderboardPanel* board_ = nullptr;
    UI::Leaderboard::PlayerRankSystem* ranks_ = nullptr;
    UI::Leaderboard::LeagueSystem* leagues_ = nullptr;
    UI::Leaderboard::LeagueUpPanel* leagueUp_ = nullptr;
    Casual::Leaderboard::Scripts::CustomizationPanelController* profile_ = nullptr;
};

}  // namespace TestSupport
