#pragma once
// The root of a built level: the spline paths the shoe drives, in order (the stages, then
// the finish), and the finish part.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/math/SplinePath.h"

#include <vector>

namespace RunnerTools::Scripts {

class FinishController;
class PlayerController;

class LevelManager : public Platform::Component {
public:
    // Driving order; filled by RuntimeLevelCreator (or authored on a hand-built test level).
    std::vector<Platform::Ref<Platform::SplinePath>> splineList;
    // The finish part of this level; filled by RuntimeLevelCreator.
    Platform::Ref<FinishController> finishController;

    void Reflect(Platform::FieldVisitor& v) override;

    // Kept for callers that hand the level its shoe; the level needs nothing from it.
    void SetPlayer(PlayerController*) {}
};
SR_DECLARE_COMPONENT(LevelManager);

}  // namespace RunnerTools::Scripts
