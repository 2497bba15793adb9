#pragma once
// A component that answers the events of the clips played on its node. Every enabled
// receiver on the node hears each event; it returns true when it knows the name (an event
// no receiver knows is reported as an authoring fault).
//
//   class UpgradeAnimFront : public Component, public AnimationEventReceiver {
//       bool OnAnimationEvent(std::string_view name) override {
//           if (name != "UpgradeAnim") return false;
//           UpgradeAnim();
//           return true;
//       }
//   };
#include <string_view>

namespace Platform {

class AnimationClip;
struct AnimationClipEvent;
class SceneNode;

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view name) = 0;
};

// Hands an event of `clip` to the enabled receivers on `node`; reports it when none knows it.
void DispatchAnimationEvent(SceneNode& node, const AnimationClip& clip, const AnimationClipEvent& event);

}  // namespace Platform
