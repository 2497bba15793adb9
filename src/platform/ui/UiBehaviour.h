#pragma once
// The base of the UI toolkit's components. The canvas walks its nodes every frame to lay
// them out, draw them and find what a finger touches; one cast per component and a role
// tell it what each one is, instead of a cast for every kind on every node.
#include "platform/core/Component.h"

#include <cstdint>

namespace Platform {

class SceneNode;
class UiRect;

enum class UiRole {
    Other,
    Rect,         // UiRect
    Canvas,       // Canvas (also the root's rect owner)
    Graphic,      // Image, TextLabel: drawn, hit, and a source of preferred sizes
    Group,        // FadeGroup
    Mask,         // Mask
    LayoutGroup,  // horizontal, vertical and grid layouts: place their children
    Fitter,       // ContentSizeFitter: sizes its own node
    LayoutElement,
};

class UiBehaviour : public Component {
public:
    UiBehaviour();
    ~UiBehaviour() override;

    virtual UiRole Role() const { return UiRole::Other; }
    // The UiRect on the same node, or null.
    UiRect* OwnRect() const;
    // Changes whenever a UI component is made or destroyed anywhere, so that what was
    // gathered about nodes' UI parts can tell it is out of date.
    static uint64_t PartsVersion();
};

// The enabled UI component with the given role on a node (the first of that role), or null.
UiBehaviour* FindUiPart(const SceneNode& node, UiRole role);
template <class T>
T* FindUiPart(const SceneNode& node, UiRole role) {
    return static_cast<T*>(FindUiPart(node, role));
}

}  // namespace Platform
