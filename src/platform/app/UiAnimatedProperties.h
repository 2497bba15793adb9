#pragma once
// Clip properties of the UI toolkit: "anchoredPosition.x|y" of a UI rectangle and "alpha"
// of a fade group (or, without one, of the node's image or text). The UI toolkit and the
// clips are modules that do not know each other, so this lives in the app module, which
// builds on both; RegisterAppTypes() registers it.
#include "platform/anim/AnimatedProperty.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

#include <string_view>

namespace Platform {

inline bool ResolveUiAnimatedProperty(SceneNode& node, std::string_view property,
                                      AnimatedProperty::Setter& out) {
    if (property == "anchoredPosition.x" || property == "anchoredPosition.y") {
        auto* rect = node.GetComponent<UiRect>();
        if (!rect) return false;
        out.component = rect;
        out.key = property.back() == 'x' ? 0 : 1;
        out.write = [](Component& c, int axis, float value) {
            auto& r = static_cast<UiRect&>(c);
            Vec2 p = r.AnchoredPosition();
            p[axis] = value;
            r.SetAnchoredPosition(p);
        };
        return true;
    }
    if (property == "alpha") {
        if (auto* group = node.GetComponent<FadeGroup>()) {
            out.component = group;
            out.write = [](Component& c, int, float value) { static_cast<FadeGroup&>(c).alpha = value; };
            return true;
        }
        if (auto* graphic = node.GetComponent<Graphic>()) {
            out.component = graphic;
            out.write = [](Component& c, int, float value) { static_cast<Graphic&>(c).SetAlpha(value); };
            return true;
        }
    }
    return false;
}

inline void RegisterUiAnimatedProperties() {
    AnimatedProperty::Register(&ResolveUiAnimatedProperty);
}

}  // namespace Platform
