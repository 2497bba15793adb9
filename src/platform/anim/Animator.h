#pragma once
// The animation state player: its controller's layers each play one named state at a
// time. Play("LeagueUp", 0, 0) starts a state from its beginning; when the player is
// enabled every layer starts over in its default state (a Play made while it was off is
// kept instead). A state's clip loops or holds its last pose by the clip's own wrap mode,
// or hands over to the state named as its next. Events of the clips go to the receivers on
// this node, once per pass.
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipSampler.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <string_view>
#include <vector>

namespace Platform {

class Animator : public Component {
public:
    enum class UpdateMode : int32_t {
        Normal,        // game time: slows and stops with the time scale
        UnscaledTime,  // real time: plays on through slow motion
    };

    AnimatorController* controller = nullptr;    // the states; none plays nothing
    float speed = 1;                             // play rate of every layer, not below 0; 1 by default
    UpdateMode updateMode = UpdateMode::Normal;  // which time it plays in; game time by default

    void Reflect(FieldVisitor& v) override;

    // Starts `stateName` on `layer` (-1: the first layer that has it) at `normalizedTime`
    // passes of its clip (0: the start). An unknown state is reported and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, std::string_view stateName) const;
    // The name of the layer's current state; empty when it has none.
    std::string_view CurrentStateName(int layer) const;
    bool IsInState(int layer, std::string_view stateName) const;
    // Passes of the current state's clip so far: 0.5 is half-way through the first.
    float NormalizedTime(int layer) const;
    int LayerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

    void OnEnable() override;
    void Update() override;

private:
    struct Layer {
        int state = -1;
        float time = 0;  // seconds in the state
        bool fromStart = true;
        bool requested = false;  // a Play waits for the next update
        bool reportedNext = false;
        bool entered = false;  // the state began since the last update
        ClipSampler sampler;
    };
    void EnsureLayers();
    void Enter(size_t layer, int state, float time);
    const AnimatorState* StateOf(size_t layer) const;

    std::vector<Layer> layers_;
    std::vector<const AnimationClipEvent*> events_;
    const AnimatorController* builtFor_ = nullptr;
    uint64_t changes_ = 0;
};
SR_DECLARE_COMPONENT(Animator);

}  // namespace Platform

SR_ENUM(Platform::Animator::UpdateMode, Normal, UnscaledTime);
