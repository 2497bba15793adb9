/*
 * Sorts a node's components into one slot per UI role, so that later lookups read a pointer
 * instead of casting again. Scan fills the slots whether or not the parts are enabled, Live makes
 * a copy with the disabled ones nulled, and Get maps a role back to its slot. The full class
 * headers are needed here for the casts between UiBehaviour and the part types.
 */
#include "platform/ui/UiNodeParts.h"

#include "platform/core/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiRect.h"

namespace Platform {

UiNodeParts UiNodeParts::Scan(const SceneNode& node) {
    UiNodeParts p;
    // Counts all the node's components, UI or not.
    p.componentCount = node.Components().size();
    for (auto& c : node.Components()) {
        auto* u = dynamic_cast<UiBehaviour*>(c.get());
        if (!u) continue;
        // The role alone picks the static_cast below, so a class must return a role whose slot
        // type it really derives from; a wrong one is undefined behaviour. When two components
        // share a role, the first in component order keeps the slot.
        switch (u->Role()) {
            case UiRole::Rect:
                if (!p.rect) p.rect = static_cast<UiRect*>(u);
                break;
            case UiRole::Graphic:
                if (!p.graphic) p.graphic = static_cast<Graphic*>(u);
                break;
            case UiRole::Group:
                if (!p.group) p.group = static_cast<FadeGroup*>(u);
                break;
            case UiRole::Mask:
                if (!p.mask) p.mask = static_cast<Mask*>(u);
                break;
            case UiRole::LayoutGroup:
                if (!p.layout) p.layout = static_cast<LayoutGroup*>(u);
                break;
            case UiRole::Fitter:
                if (!p.fitter) p.fitter = static_cast<ContentSizeFitter*>(u);
                break;
            case UiRole::Canvas:
                if (!p.canvas) p.canvas = static_cast<Canvas*>(u);
                break;
            case UiRole::LayoutElement:
                if (!p.element) p.element = static_cast<LayoutElement*>(u);
                break;
            default:
                break;
        }
    }
    return p;
}

namespace {
template <class T>
T* IfEnabled(T* part) {
    return part && part->Enabled() ? part : nullptr;
}
}  // namespace

UiNodeParts UiNodeParts::Live() const {
    // Starts from a copy so componentCount carries over. A disabled part leaves its slot null,
    // even if the node has a later, enabled component of that role.
    UiNodeParts p = *this;
    p.rect = IfEnabled(rect);
    p.graphic = IfEnabled(graphic);
    p.group = IfEnabled(group);
    p.mask = IfEnabled(mask);
    p.layout = IfEnabled(layout);
    p.element = IfEnabled(element);
    p.fitter = IfEnabled(fitter);
    p.canvas = IfEnabled(canvas);
    return p;
}

// Returns the slot as it stands, so on a Scan result the part may be disabled; FindUiPart checks
// that itself. Roles without a slot give null.
UiBehaviour* UiNodeParts::Get(UiRole role) const {
    switch (role) {
        case UiRole::Rect:
            return rect;
        case UiRole::Graphic:
            return graphic;
        case UiRole::Group:
            return group;
        case UiRole::Mask:
            return mask;
        case UiRole::LayoutGroup:
            return layout;
        case UiRole::LayoutElement:
            return element;
        case UiRole::Fitter:
            return fitter;
        case UiRole::Canvas:
            return canvas;
        default:
            return nullptr;
    }
}

}  // namespace Platform
