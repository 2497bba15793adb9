#pragma once
// The first level's tutorial: shows its `hint` (the hand that follows the finger) while a
// run of `level` goes on, and hides it at the finish and in every other level. Whether the
// hand shows at all is the hand's own business (the settings' handActive).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace UI {

class LevelTutorial : public Platform::Component {
public:
    Platform::Ref<Platform::SceneNode> hint;  // shown during the runs of `level`; none
    int32_t level = 1;                        // the level (1 = the first) it teaches in; 1

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameplayStarted();
    void Hide();
    void OnGameplayFinished(bool /*isSuccessful*/) { Hide(); }
};
SR_DECLARE_COMPONENT(LevelTutorial);

}  // namespace UI
