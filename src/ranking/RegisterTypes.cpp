/*
 * Makes the ranking's asset and component types known to the platform in a single call, so that
 * scenes and data files can refer to them by name.
 */
#include "ranking/RegisterTypes.h"

#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "ranking/CountryButton.h"
#include "ranking/CountrySelectionPanel.h"
#include "ranking/CustomizationPanelController.h"
#include "ranking/IconSelectionPanel.h"
#include "ranking/LeaderboardData.h"
#include "ranking/LeaderboardItem.h"
#include "ranking/LeaderboardPanel.h"
#include "ranking/LeagueSystem.h"
#include "ranking/LeagueUpPanel.h"
#include "ranking/NameSelectionPanel.h"
#include "ranking/PlayerRankSystem.h"
#include "ranking/SuccessClimb.h"
#include "ui/RegisterTypes.h"

namespace Game {

void RegisterRankingTypes() {
    // The UI types come first because the ranking's components build on them.
    RegisterUiTypes();
    // The board's data is an asset, not a component, and so takes the other macro.
    SR_REGISTER_ASSET(UI::Leaderboard::LeaderboardData);
    SR_REGISTER_COMPONENT(UI::Leaderboard::LeaderboardItem);
    SR_REGISTER_COMPONENT(UI::Leaderboard::LeaderboardPanel);
    SR_REGISTER_COMPONENT(UI::Leaderboard::PlayerRankSystem);
    SR_REGISTER_COMPONENT(UI::Leaderboard::LeagueSystem);
    SR_REGISTER_COMPONENT(UI::Leaderboard::LeagueUpPanel);
    SR_REGISTER_COMPONENT(UI::Leaderboard::SuccessClimb);
    // SpriteGridPanel is not in this list: its pure virtual methods keep it from being created. A
    // concrete panel derived from it needs a line of its own.
    SR_REGISTER_COMPONENT(Casual::Leaderboard::Scripts::CountryButton);
    SR_REGISTER_COMPONENT(Casual::Leaderboard::Scripts::CountrySelectionPanel);
    SR_REGISTER_COMPONENT(Casual::Leaderboard::Scripts::IconSelectionPanel);
    SR_REGISTER_COMPONENT(Casual::Leaderboard::Scripts::NameSelectionPanel);
    SR_REGISTER_COMPONENT(Casual::Leaderboard::Scripts::CustomizationPanelController);
}

}  // namespace Game
