#pragma once
// The built-in player: it reads the level's target and the gates, pickups and obstacles
// ahead along the track, and steers only by dragging a finger through the input layer,
// towards the gate of the target colour and the pickups of the target attachments and
// away from obstacles. Between runs it taps the screens' own buttons as a player would:
// the menu's start area, the claim button of the reward multiplier, the continue button
// of the leaderboard climb that follows it, the fail screen's retry (or pass) button, the
// rating request's close button. A screen without its button is left through the game's
// operations, so a bare test scene still plays.
//
// Its skill (0 to 1) makes it a weaker player: it reacts to what it sees later and aims
// beside its mark, by amounts drawn from its own seed, so a seed and a skill always play
// the same way and the game's own random numbers are left alone. At 1 it makes no mistake.
// Below 1 it also gives up on a level it keeps losing and passes it, as a player would.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "ui/UIManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace Platform {
class Button;
class Engine;
class ScriptedTouchSource;
class UiRect;
class SceneNode;
}  // namespace Platform
namespace Game {
class GameManager;
class RateUsPanel;
enum class GameState : int32_t;
}  // namespace Game
namespace UI::Leaderboard {
class LeaderboardPanel;
}  // namespace UI::Leaderboard
namespace RunnerTools::Scripts {
class ColorGate;
class LevelManager;
class MovingPart;
class Obstacle;
class PlayerController;
class UpgradePickup;
}  // namespace RunnerTools::Scripts

namespace App {

struct RunResult {
    int run = 0;
    int level = 0;    // the stored level number the run was played at
    int levelId = 0;  // the level's own id
    bool success = false;
    int percent = 0;  // the finish's running score
    float money = 0;  // the run's money at the end
    float seconds = 0;
};

class AutoPlayer {
public:
    explicit AutoPlayer(Platform::Engine& engine);
    ~AutoPlayer();

    // Called before every frame.
    void BeforeFrame();
    const std::vector<RunResult>& Results() const { return results_; }
    std::function<void(const RunResult&)> onRunFinished;
    // "run 3: level 3 (id 7) success 75% money 140 time 31.2s"
    static std::string Describe(const RunResult& r);
    // Whether the menu's start button would take a tap now (it has popped in and nothing
    // covers it), whatever the player's own glance at the menu still has to run.
    bool MenuTakesTap();

    // What the player does on the fail screen: try the level again, or pass it.
    enum class OnFail { Retry, Pass };
    OnFail onFail = OnFail::Retry;
    // Take no attachment and steer into the obstacles instead of around them (for tests of
    // a lost run).
    bool hitObstacles = false;
    // Leave a screen through the game's operations when its button never comes (a bare
    // scene); off, the player only ever taps.
    bool leaveWithoutButtons = true;

    // 1 (the default) plays its best; lower reacts later and aims worse. Clamped to 0..1.
    void SetSkill(float skill, uint64_t seed);
    float Skill() const { return skill_; }
    // Frames between seeing the track and acting on it at skill 0.
    static constexpr int kMaxReactionFrames = 40;
    // Losses in a row at one level after which a weaker player passes it.
    static constexpr int kLossesBeforePassing = 3;

private:
    struct Item {
        enum class Kind { Gate, Pickup, Obstacle } kind;
        float distance;  // along the chained track, world units
        float lateral;   // sideways from the track's centre line
        float halfWidth;
        bool wanted;  // a gate of the target colour or a pickup of a target attachment
        // A part that swings: `lateral` is where it rests and `sway` how far sideways its
        // swing reaches, so where it will be is seen ahead.
        Platform::Ref<RunnerTools::Scripts::MovingPart> mover{};
        float sway = 0;
        // Sideways from the centre line `seconds` from now.
        float LateralAfter(float seconds) const;
    };
    // Seconds until the shoe, now at `shoe`, reaches `distance` along the track.
    float SecondsTo(float distance, float shoe) const;
    void Steer(RunnerTools::Scripts::PlayerController& player);
    void CollectItems(RunnerTools::Scripts::LevelManager& level,
                      RunnerTools::Scripts::PlayerController& player);
    float DesiredOffset(float shoeDistance, float minOffset, float maxOffset) const;
    // Moves nearFrom_ to the first item not yet far behind the shoe.
    void SkipItemsBehind(float shoeDistance);
    // The items from nearFrom_ on, by distance: the only ones a choice can depend on.
    std::span<const Item> Near() const { return std::span<const Item>(items_).subspan(nearFrom_); }
    // The first obstacle close ahead that the shoe has not passed, if any.
    bool ObstacleAhead(float shoeDistance, float& lateral) const;
    float TrackDistance(const RunnerTools::Scripts::PlayerController& player) const;
    // Where a player of this skill steers when the best place is `desired`.
    float WithMistakes(float desired, float shoeDistance);
    void OnStateChanged();
    // The button this screen is left by, once it can be pressed, with a point of it that
    // nothing covers in tapAt_; null while there is none.
    Platform::Button* ButtonToPress(Game::GameState state);
    Game::RateUsPanel* RatingPanel();
    // After a won run: the leaderboard climb's way on (the promotion's continue button, or
    // the finished board's), null while it climbs; boardUp says whether the board is shown.
    Platform::Button* ClimbButton(bool& boardUp);
    // Puts a finger down at tapAt_ now and lifts it on the next frame.
    void Tap();
    void LeaveWithoutButton(Game::GameManager& gm, Game::GameState state);
    bool PassesThisLevel() const;
    static bool IsFullSize(const Platform::UiRect& rect);

    Platform::Ref<UI::Leaderboard::LeaderboardPanel> board_;
    Platform::Engine& engine_;
    Platform::ScriptedTouchSource* touch_ = nullptr;
    std::vector<Item> items_;  // by distance
    size_t nearFrom_ = 0;
    std::vector<float> splineStarts_;
    // A point of the track every half unit: where, its sideways direction, how far along.
    struct TrackSample {
        Platform::Vec3 position;
        Platform::Vec3 right;
        float distance;
    };
    // Kept between levels, so a level no larger than one seen before allocates nothing.
    std::vector<TrackSample> splineSamples_;
    std::vector<RunnerTools::Scripts::ColorGate*> gates_;
    std::vector<RunnerTools::Scripts::UpgradePickup*> pickups_;
    std::vector<RunnerTools::Scripts::Obstacle*> obstacles_;
    Platform::ObjectHandle levelSeen_{};
    bool fingerDown_ = false;
    Platform::Vec2 finger_{0, 0};
    int waitFrames_ = 0;
    bool tapping_ = false;
    Platform::Vec2 tapAt_{0, 0};
    Platform::Ref<UI::Panels::UIManager> ui_;
    Platform::Ref<Game::RateUsPanel> ratingPanel_;
    int lastState_ = -1;
    double runStart_ = 0;
    int runLevel_ = 0;
    int lastScore_ = 0;
    std::vector<RunResult> results_;

    float skill_ = 1.0f;
    int lossesInARow_ = 0;  // at the level last lost
    std::mt19937_64 mistakes_;
    // The places it wanted over the last frames, the oldest acted on (a ring).
    std::array<float, kMaxReactionFrames + 1> wanted_{};
    int wantedCount_ = 0;
    int wantedNext_ = 0;
    float aimError_ = 0;       // world units beside the mark, until the shoe reaches aimUntil_
    float aimUntil_ = -1e30f;  // along the track
    float speed_ = 1.0f;       // the shoe's forward speed, for the parts that swing
    float offsetNow_ = 0.0f;   // where the shoe is steered to now, sideways
};

}  // namespace App
