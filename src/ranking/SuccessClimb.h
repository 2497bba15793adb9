#pragma once
// Plays the leaderboard climb after a won run: once the reward is claimed or skipped, the
// board climbs with the run's own success rate (its finish score over 100) and only its
// continue button (or the end of a promotion) goes on to the menu. The game stays in
// FinishSuccess meanwhile. With the leaderboard switched off the menu comes at once, as it
// does when the state leaves FinishSuccess some other way (the climb is then dropped;
// what it won was stored before it began).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "ui/result/FinishSuccessPanel.h"

#include <functional>
#include <string>

namespace Game {
enum class GameState : int32_t;
}

namespace UI::Leaderboard {

class LeaderboardPanel;
class PlayerRankSystem;

class SuccessClimb : public Platform::Component {
public:
    Platform::Ref<UI::Panels::FinishSuccessPanel> finishSuccessPanel;  // its way back to the menu; none
    Platform::Ref<PlayerRankSystem> playerRankSystem;                  // runs the climb; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    bool IsClimbing() const { return _climbing; }
    float LastSuccessRate() const { return static_cast<float>(_score) / 100.0f; }

private:
    void BeforeMenu(std::function<void()> returnMenu);
    void OnScore(int value, bool matched, std::string name);
    void OnRunStarted();
    void OnStateChanged(Game::GameState oldState, Game::GameState newState);
    bool LeaderboardActive() const;

    int _score = 0;
    bool _climbing = false;
};
SR_DECLARE_COMPONENT(SuccessClimb);

}  // namespace UI::Leaderboard
