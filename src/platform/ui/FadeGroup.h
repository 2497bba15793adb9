#pragma once
// A node's whole subtree as one: its alpha multiplies the alpha of everything below, it
// can make every control below non-interactable, and it can let touches pass through the
// subtree to whatever lies beneath.
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class FieldVisitor;

class FadeGroup : public UiBehaviour {
public:
    float alpha = 1;                  // multiplies the alpha of the subtree, 0..1; 1
    bool interactable = true;         // controls below respond to input; true
    bool blocksHits = true;           // the subtree takes touches (false: they pass through); true
    bool ignoreParentGroups = false;  // this group starts afresh, ignoring groups above; false

    UiRole Role() const override { return UiRole::Group; }
    void Reflect(FieldVisitor& v) override;

    // The effective state for a node: every live group from it up to the root (or to a
    // group that ignores its parents) taken together.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksHits = true;
    };
    static State Resolve(const SceneNode& node);
};
SR_DECLARE_COMPONENT(FadeGroup);

}  // namespace Platform
