/*
 * Delivers one clip event in two passes, gathering the node's receivers and then calling them, and
 * logs an error when no call returned true.
 */
#include "platform/anim/AnimationEventReceiver.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

#include <array>

namespace Platform {

void DispatchAnimationEvent(SceneNode& node, const AnimationClip& clip, const AnimationClipEvent& event) {
    // The receivers are taken first: one of them may add or remove components.
    std::array<Ref<Component>, 16> receivers;
    // Holds at most 16 receivers, in component order; those beyond that do not hear the event.
    size_t count = 0;
    for (auto& c : node.Components())
        if (count < receivers.size() && dynamic_cast<AnimationEventReceiver*>(c.get()))
            receivers[count++] = c.get();
    bool known = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = receivers[i].Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // The call stands left of the ||, so it still runs when an earlier receiver knew the name.
        known = dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(event.function) || known;
    }
    if (!known)
        Log::Error("'" + node.Path() + "': nothing answers the event '" + event.function + "' of clip '" +
                   (clip.AssetPath().empty() ? std::string("(made in code)") : clip.AssetPath()) + "'");
}

}  // namespace Platform
