#pragma once
// The UI parts of one node, found in one pass over its components. The UI system keeps
// them per node until a UI component is made or destroyed, so the walks of every frame
// cost no casts. A part may be disabled: Live() leaves those out.
#include <cstddef>

namespace Platform {

class SceneNode;
class UiBehaviour;
class UiRect;
class Graphic;
class FadeGroup;
class Mask;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class Canvas;
enum class UiRole;

struct UiNodeParts {
    UiRect* rect = nullptr;
    Graphic* graphic = nullptr;
    FadeGroup* group = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    LayoutElement* element = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Canvas* canvas = nullptr;
    size_t componentCount = 0;  // of the node when gathered

    // The first component of each role, enabled or not.
    static UiNodeParts Scan(const SceneNode& node);
    // Only the enabled ones.
    UiNodeParts Live() const;
    UiBehaviour* Get(UiRole role) const;
};

}  // namespace Platform
