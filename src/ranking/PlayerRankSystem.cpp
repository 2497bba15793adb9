/*
 * Turns a success rate into ranks and points won, saves the result and passes the change on to the
 * board. Awake loads both values into memory through Init and ties ResetRank to the board's
 * first-place event. UpdateLeaderboard then works from the values in memory, not from the store,
 * and Gain does the arithmetic for ranks and points alike.
 */
#include "ranking/PlayerRankSystem.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "ranking/LeaderboardPanel.h"
#include "ranking/PlayerRankData.h"
#include "ranking/RankPrefKeys.h"

#include <algorithm>
#include <cmath>

namespace UI::Leaderboard {

namespace {
constexpr float kLowestDrawnRate = 0.2f;
constexpr float kLowestFactor = 0.8f;
constexpr float kHighestFactor = 1.1f;
}  // namespace

void PlayerRankSystem::Reflect(Platform::FieldVisitor& v) {
    v("leaderboardPanel", leaderboardPanel);
    v("playerStartRank", playerStartRank);
    v("rankIncrease", rankIncrease);
    v("scoreIncrease", scoreIncrease);
}

void PlayerRankSystem::Awake() {
    if (playerStartRank < 1) {
        Platform::ErrorOn(*this, "playerStartRank is below 1; 1 is used");
        playerStartRank = 1;
    }
    Init();
    if (leaderboardPanel)
        leaderboardPanel->OnReachFirstPlace.Subscribe(this, &PlayerRankSystem::ResetRank);
    else
        Platform::ErrorOn(*this, "leaderboardPanel is not set; climbs are stored but not shown");
}

void PlayerRankSystem::Init() {
    // A damaged store could hold a rank of 0 or less; the board has no such place.
    _currentRank = std::max(1, RankPrefKeys::GetPlayerRank(playerStartRank));
    _playerScore = RankPrefKeys::GetPlayerScore();
}

void PlayerRankSystem::StartLeaderboard(std::function<void()> onFinishCallback) {
    UpdateLeaderboard(Platform::Random::Range(kLowestDrawnRate, 1.0f), std::move(onFinishCallback));
}

int PlayerRankSystem::Gain(Platform::Vec2i from, float factor, float successRate) {
    const float gain =
        static_cast<float>(from.x) + factor * (static_cast<float>(from.y - from.x) * successRate);
    return static_cast<int>(gain);
}

void PlayerRankSystem::UpdateLeaderboard(float successRate, std::function<void()> onFinishCallback) {
    // A NaN or infinite rate must not reach the cast to int in Gain, where the result would be
    // undefined.
    if (!std::isfinite(successRate)) successRate = 0;
    LeaderboardPanel* panel = leaderboardPanel.Get();
    if (panel) panel->ShowPanel();

    const int ranksGained =
        Gain(rankIncrease, Platform::Random::Range(kLowestFactor, kHighestFactor), successRate);
    const int pointsGained =
        Gain(scoreIncrease, Platform::Random::Range(kLowestFactor, kHighestFactor), successRate);
    // From rank 3 a gain of 8 would lead to -5; the climb stops at 1.
    const int endRank = std::max(1, _currentRank - ranksGained);
    const int endScore = _playerScore + pointsGained;
    // Stored before the board moves: a game closed during the climb keeps what was won.
    RankPrefKeys::SetPlayerRank(endRank);
    RankPrefKeys::SetPlayerScore(endScore);

    // Built while the fields still hold the old rank and points. They change before the board is
    // called, so a ResetRank raised during that call is not overwritten.
    const PlayerRankData data{_currentRank, endRank, _playerScore, pointsGained};
    _currentRank = endRank;
    _playerScore = endScore;
    // Without a board the callback runs before this method returns, so the caller must be ready
    // for it.
    if (panel)
        panel->StartLeaderboard(data, std::move(onFinishCallback));
    else if (onFinishCallback)
        onFinishCallback();
}

void PlayerRankSystem::Test(float successRate) {
    UpdateLeaderboard(successRate);
}

void PlayerRankSystem::SetRank(int newRank) {
    RankPrefKeys::SetPlayerRank(newRank);
}

void PlayerRankSystem::ResetRank() {
    _currentRank = playerStartRank;
    RankPrefKeys::SetPlayerRank(playerStartRank);
}

}  // namespace UI::Leaderboard
