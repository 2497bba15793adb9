/*
 * Finds the size a node asks for by letting its graphic, its own layout group and its layout
 * element each offer a value to Get(). The offer with the highest priority wins, and the larger
 * one wins a tie. Linear groups call this for children whose size they control.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/core/SceneNode.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiNodeParts.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Platform {

float LayoutUtility::Get(const SceneNode& node, int axis, Property property, float fallback) {
    const UiNodeParts parts = UiSystem::Get().Parts(node).Live();
    float value = fallback;
    int priority = -1 << 30;
    auto offer = [&](float v, int p) {
        // A negative value means not set and must not claim the priority either, so an element
        // with just a minimum leaves the preferred size to the other parts.
        if (v < 0) return;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    };
    if (const Graphic* g = parts.graphic)
        offer(property == Property::Min         ? g->MinSize(axis)
              : property == Property::Preferred ? g->PreferredSize(axis)
                                                : -1.0f,
              0);
    if (const LayoutGroup* g = parts.layout)
        offer(property == Property::Min         ? g->MinSize(axis)
              : property == Property::Preferred ? g->PreferredSize(axis)
                                                : g->FlexibleSize(axis),
              0);
    // Offers of 80 from the graphic and 120 from the group give 120; an element at priority 1
    // offering 50 then replaces that with 50, though it is smaller. At priority 0 it would merely
    // tie, and 120 would stay.
    if (const LayoutElement* e = parts.element)
        offer(property == Property::Min         ? e->MinSize(axis)
              : property == Property::Preferred ? e->PreferredSize(axis)
                                                : e->FlexibleSize(axis),
              e->layoutPriority);
    return value;
}

float LayoutUtility::GetMinSize(const SceneNode& node, int axis) {
    return Get(node, axis, Property::Min, 0);
}

float LayoutUtility::GetPreferredSize(const SceneNode& node, int axis) {
    // The two sizes may come from different parts, so a minimum of 100 with a preferred size of 60
    // gives 100.
    return std::max(GetMinSize(node, axis), Get(node, axis, Property::Preferred, 0));
}

float LayoutUtility::GetFlexibleSize(const SceneNode& node, int axis) {
    return Get(node, axis, Property::Flexible, 0);
}

bool LayoutUtility::IgnoresLayout(const SceneNode& node) {
    auto* e = FindUiPart<LayoutElement>(node, UiRole::LayoutElement);
    return e && e->ignoreLayout;
}

}  // namespace Platform
