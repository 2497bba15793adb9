/*
 * Folds the fade groups from a node up to the root into one state: alphas multiply, and a flag
 * stays true only if no group clears it.
 */
#include "platform/ui/FadeGroup.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace Platform {

void FadeGroup::Reflect(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksHits", blocksHits);
    v("ignoreParentGroups", ignoreParentGroups);
}

FadeGroup::State FadeGroup::Resolve(const SceneNode& node) {
    State s;
    for (const SceneNode* n = &node; n; n = n->Parent()) {
        auto* g = FindUiPart<FadeGroup>(*n, UiRole::Group);
        if (!g) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksHits = s.blocksHits && g->blocksHits;
        // Tested after this group's own values count: 0.5 here under 0.4 stays 0.5.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace Platform
