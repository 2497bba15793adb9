#pragma once
// The player's place on the simulated board: a rank (1 is best) and points, both stored.
// A climb turns a success rate (0 to 1) into ranks and points won, stores the new values
// before the board starts to animate (so quitting mid-climb loses nothing), then hands the
// before and after to the board. When a climb ends on first place the board raises
// OnReachFirstPlace and the rank goes back to playerStartRank; the points stay.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>

namespace UI::Leaderboard {

class LeaderboardPanel;

class PlayerRankSystem : public Platform::Component {
public:
    Platform::Ref<LeaderboardPanel> leaderboardPanel;  // shows and animates the climb; none
    int32_t playerStartRank = 130;          // a new player's rank, and the rank after first place; 130
    Platform::Vec2i rankIncrease{4, 9};     // ranks won from rate 0 (x) to rate 1 (y); (4, 9)
    Platform::Vec2i scoreIncrease{20, 60};  // points won from rate 0 (x) to rate 1 (y); (20, 60)

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // Reloads the rank and points from the store.
    void Init();
    // A climb with a success rate drawn from [0.2, 1].
    void StartLeaderboard(std::function<void()> onFinishCallback = {});
    // The climb after a run; onFinishCallback runs when the player leaves the finished board.
    void UpdateLeaderboard(float successRate, std::function<void()> onFinishCallback = {});
    void Test(float successRate);
    // Writes the stored rank only; the next climb without Init starts from the rank in memory.
    void SetRank(int newRank);
    void ResetRank();

    int CurrentRank() const { return _currentRank; }
    int PlayerScore() const { return _playerScore; }

    // The gain of a climb: from.x + factor * ((from.y - from.x) * successRate), truncated.
    static int Gain(Platform::Vec2i from, float factor, float successRate);

private:
    int _currentRank = 0;
    int _playerScore = 0;
};
SR_DECLARE_COMPONENT(PlayerRankSystem);

}  // namespace UI::Leaderboard
