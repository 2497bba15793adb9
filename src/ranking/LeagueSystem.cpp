/*
 * Turns first places into league promotions. Awake reads the stored league, fits it to the
 * authored list and subscribes to the board; from then on the board's events either redraw the
 * badge and name or raise the league. Both paths share one index, which has to stay a valid
 * position in a list that isn't empty, because the lookups don't check its range. A promotion
 * writes the index to the store before the league-up panel opens.
 */
#include "ranking/LeagueSystem.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/services/LocalizationService.h"
#include "platform/services/Services.h"
#include "ranking/LeaderboardPanel.h"
#include "ranking/LeagueUpPanel.h"
#include "ranking/RankPrefKeys.h"

#include <algorithm>

namespace UI::Leaderboard {

void LeagueSystem::LeagueData::Reflect(Platform::FieldVisitor& v) {
    v("leagueIcon", leagueIcon);
    v("leagueName", leagueName);
}

void LeagueSystem::Reflect(Platform::FieldVisitor& v) {
    v("leaderboard", leaderboard);
    v("leagueData", leagueData);
    v("leagueUpPanel", leagueUpPanel);
    v("leagueNameText", leagueNameText);
    v("leagueIcon", leagueIcon);
}

void LeagueSystem::Awake() {
    if (leagueData.empty()) Platform::ErrorOn(*this, "leagueData is empty; no league is shown or raised");
    const int stored = RankPrefKeys::GetLeague();
    // The cast comes before the subtraction, so an empty list gives -1, raised to 0, instead of a
    // huge unsigned number. With three leagues and 5 stored, last is 2 and league 2 is used.
    const int last = std::max(0, static_cast<int>(leagueData.size()) - 1);
    _currentLeague = std::clamp(stored, 0, last);
    if (_currentLeague != stored)
        Platform::ErrorOn(*this, "the stored league " + std::to_string(stored) +
                                     " is not in the list; league " + std::to_string(_currentLeague) +
                                     " is used");
    Refresh();
    if (leaderboard) {
        leaderboard->OnReachFirstPlace.Subscribe(this, &LeagueSystem::IncreaseLeague);
        leaderboard->OnPanelShown.Subscribe(this, &LeagueSystem::Refresh);
        // The menu's button opens the board without its shown event; the badge follows it too.
        if (leaderboard->showButton) leaderboard->showButton->onClick.Subscribe(this, &LeagueSystem::Refresh);
    } else {
        Platform::ErrorOn(*this, "leaderboard is not set; first places never raise the league");
    }
}

const LeagueSystem::LeagueData& LeagueSystem::GetCurrentLeagueData() const {
    // Static, because the method returns a reference that has to outlive the call.
    static const LeagueData kNone;
    if (leagueData.empty()) return kNone;
    return leagueData[static_cast<size_t>(_currentLeague)];
}

void LeagueSystem::SetIcon() {
    if (leagueIcon) leagueIcon->sprite = GetCurrentLeagueData().leagueIcon;
}

void LeagueSystem::SetName() {
    if (leagueNameText) leagueNameText->SetText(Translated(GetCurrentLeagueData().leagueName));
}

void LeagueSystem::Refresh() {
    SetIcon();
    SetName();
}

void LeagueSystem::IncreaseLeague() {
    const int next = _currentLeague + 1;
    // With three leagues, a player in league 2 gets next = 3 and stops here; an empty list ends
    // here too, as 1 >= 0.
    if (next >= static_cast<int>(leagueData.size())) {
        // The top league: nothing to rise to, so the board finishes at once.
        if (leagueUpPanel) leagueUpPanel->HidePanel(true);
        return;
    }
    // The index has to move first: ShowLeagueIncrease takes the new league from it and the old one
    // from the place below.
    _currentLeague = next;
    RankPrefKeys::SetLeague(next);
    ShowLeagueIncrease();
}

void LeagueSystem::ShowLeagueIncrease() {
    if (_currentLeague < 1 || !leagueUpPanel) return;
    leagueUpPanel->UpgradeLeague(leagueData[static_cast<size_t>(_currentLeague - 1)],
                                 leagueData[static_cast<size_t>(_currentLeague)]);
}

std::string LeagueSystem::Translated(const std::string& phrase) {
    return Platform::Services::Localization().TranslateOr(phrase);
}

}  // namespace UI::Leaderboard
