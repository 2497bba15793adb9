#pragma once
// What a player does with a clip: binds its curves to the nodes under the player once,
// writes the pose at a time, and finds the events a step of play passes. Shared by the
// single-clip player and the state player.
#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Platform {

class SceneNode;

class ClipSampler {
public:
    // Binds `clip` to `root` and the nodes below it. A path or property that cannot be
    // found is reported, naming the clip and the node, and left out. Binding the same clip
    // to the same root again keeps what is bound.
    void Bind(SceneNode& root, const AnimationClip* clip);
    const AnimationClip* Clip() const { return clip_; }
    void Reset();
    // Room for clips of up to `curves` curves and events passed in one step, kept across
    // binds, so that playing such a clip later allocates nothing.
    void Reserve(size_t curves);
    // Reads again the angles that turns on some axes only leave as they are; a clip that
    // starts over takes the node as it finds it.
    void Recapture();

    // Writes the pose at `clipTime` seconds of the clip.
    void Sample(float clipTime);

    // The events passed when play moves from `from` to `to` seconds (times of play, not
    // wrapped), in the order they are passed; each pass of a repeating clip has its own.
    // `fromStart` counts events at the very start as passed.
    void CollectEvents(float from, float to, bool fromStart, AnimationClip::WrapMode mode,
                       std::vector<const AnimationClipEvent*>& out);

private:
    enum class Kind : uint8_t { Position, Euler, Scale };
    struct Target {
        Ref<SceneNode> node;
        Kind kind = Kind::Position;
        Vec3 base{0};  // Euler angles at binding: what an axis without a curve keeps
        Vec3 value{0};
    };
    struct Binding {
        size_t curve = 0;
        int target = -1;   // a transform target, or -1 for a registered property
        uint8_t axes = 0;  // bit per axis of the target
        AnimatedProperty::Setter setter;
    };
    int TargetFor(SceneNode& node, Kind kind);

    const AnimationClip* clip_ = nullptr;
    Ref<SceneNode> root_;
    std::vector<Target> targets_;
    std::vector<Binding> bindings_;
    std::vector<std::pair<float, const AnimationClipEvent*>> passed_;
};

}  // namespace Platform
