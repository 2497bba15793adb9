#pragma once
// The tier above the rank: each climb that ends on first place raises the league by one,
// stores it and opens the league-up panel. In the last league first place changes nothing
// and the board simply finishes. The badge and name beside the board follow the league each
// time the board is shown (by a climb or from the menu). A stored league outside the list (the list was
// shortened, the store is damaged) is reported and read as the nearest league, never out of range.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

#include <string>
#include <vector>

namespace UI::Leaderboard {

class LeaderboardPanel;
class LeagueUpPanel;

class LeagueSystem : public Platform::Component {
public:
    struct LeagueData {
        Platform::Sprite* leagueIcon = nullptr;  // the badge; none
        std::string leagueName;                  // a phrase to translate; empty

        void Reflect(Platform::FieldVisitor& v);
    };

    Platform::Ref<LeaderboardPanel> leaderboard;        // its first places raise the league; none
    std::vector<LeagueData> leagueData;                 // lowest first; at least one; empty
    Platform::Ref<LeagueUpPanel> leagueUpPanel;         // the promotion; none
    Platform::Ref<Platform::TextLabel> leagueNameText;  // the current league's name; none
    Platform::Ref<Platform::UiImage> leagueIcon;        // the current league's badge; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // The current league; an empty record when none is authored.
    const LeagueData& GetCurrentLeagueData() const;
    int CurrentLeague() const { return _currentLeague; }
    void SetIcon();
    void SetName();
    void IncreaseLeague();
    void ShowLeagueIncrease();

    // The translation of a league's name, or the name itself.
    static std::string Translated(const std::string& phrase);

private:
    void Refresh();

    int _currentLeague = 0;
};
SR_DECLARE_COMPONENT(LeagueSystem);

}  // namespace UI::Leaderboard
