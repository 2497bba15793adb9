#pragma once
// The finish line. The shoe that runs into it jumps onto the podium and spins there, the
// finish camera takes over, the run's movement stops, and the shoe is judged against the
// level's target, one verdict every 1.5 seconds: each attachment in the order taken (by
// location, then type), the targets it missed, then the colour (by identity). Every
// verdict goes out with the running score, 25 per correct verdict. Two correct verdicts or
// more win: the run's money goes to the success screen and every tween stops.
//
// On the finish part's trigger, beside (or below) the FinishController of the part's root.
#include "levels/UpgradeObject.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <vector>

namespace Game {
class GameplayController;
}

namespace RunnerTools::Scripts {

class PlayerController;
class Shoe;

class Finish : public Platform::Component {
public:
    static constexpr float kJumpHeight = 1;
    static constexpr float kJumpDuration = 2;        // seconds from the line to the podium
    static constexpr float kSpinAngle = 505;         // degrees per pass of the podium spin
    static constexpr float kSpinDuration = 8;        // seconds per pass; it repeats for ever
    static constexpr float kVerdictInterval = 1.5f;  // game seconds after each verdict
    static constexpr int kPercentPerVerdict = 25;
    static constexpr int kVerdictsToWin = 2;

    Platform::Ref<Shoe> shoe;  // the shoe that touched the finish; none before
    // The targets not yet accounted for while judging; as authored (empty) at the start.
    std::vector<UpgradeObject*> _tempList;

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    // Correct verdicts so far.
    int32_t CorrectUpgradeCount() const { return correctUpgradeCount; }

private:
    // What is judged of one attachment, read when judging starts (an attachment may still
    // be shrinking away from an obstacle and vanish meanwhile).
    struct Judged {
        UpgradeObject::UpgradeType type;
        UpgradeObject::UpgradeLocation location;
    };

    void StartFinishSequence();
    void GetUpgrades();
    // Judges judged_ against targets_, which stay as they are until it ends.
    Platform::Routine CountCorrectUpgrades(Platform::Material* currentMaterial,
                                           Platform::Material* correctMaterial);
    void FinishLevel();
    Game::GameplayController* Gameplay() const;

    // The podium point the shoe jumps to; none by default.
    Platform::Ref<Platform::SceneNode> targetTransform;
    int32_t correctUpgradeCount = 0;
    Platform::Ref<PlayerController> _playerController;
    Platform::Ref<Game::GameplayController> _gameplayController;
    bool _touched = false;  // a shoe has arrived; later contacts are ignored
    // What is judged, read once when judging starts; room made with the level.
    std::vector<Judged> judged_;
    std::vector<UpgradeObject*> targets_;
};
SR_DECLARE_COMPONENT(Finish);

}  // namespace RunnerTools::Scripts
