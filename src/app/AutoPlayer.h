#pragma once
// The built-in player: it reads the level's target and the gates, pickups and obstacles
// ahead along the track, and steers only by dragging a finger through the input layer,
// towards the gate of the target colour and the pickups of the target attachments and
// away from obstacles. Between runs it starts the next run and leaves the result screens.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class ScriptedTouchSource;
class SceneNode;
}  // namespace Platform
namespace RunnerTools::Scripts {
class LevelManager;
class PlayerController;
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

private:
    struct Item {
        enum class Kind { Gate, Pickup, Obstacle } kind;
        float distance;  // along the chained track, world units
        float lateral;   // sideways from the track's centre line
        float halfWidth;
        bool wanted;     // a gate of the target colour or a pickup of a target attachment
    };
    void Steer(RunnerTools::Scripts::PlayerController& player);
    void CollectItems(RunnerTools::Scripts::LevelManager& level, RunnerTools::Scripts::PlayerController& player);
    float DesiredOffset(float shoeDistance, float minOffset, float maxOffset) const;
    float TrackDistance(const RunnerTools::Scripts::PlayerController& player) const;
    void OnStateChanged();

    Platform::Engine& engine_;
    Platform::ScriptedTouchSource* touch_ = nullptr;
    std::vector<Item> items_;
    std::vector<float> splineStarts_;
    Platform::ObjectHandle levelSeen_{};
    bool fingerDown_ = false;
    Platform::Vec2 finger_{0, 0};
    int waitFrames_ = 0;
    int lastState_ = -1;
    double runStart_ = 0;
    int runLevel_ = 0;
    int lastScore_ = 0;
    std::vector<RunResult> results_;
};

}  // namespace App
