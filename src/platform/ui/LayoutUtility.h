#pragma once
// The sizes a node asks of a layout, gathered from its parts: a layout element first (by
// its priority), then its text or image and its own layout group, the largest of them.
namespace Platform {

class SceneNode;

class LayoutUtility {
public:
    static float GetMinSize(const SceneNode& node, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const SceneNode& node, int axis);
    static float GetFlexibleSize(const SceneNode& node, int axis);
    // True when a layout element takes the node out of its parent's layout.
    static bool IgnoresLayout(const SceneNode& node);

private:
    enum class Property { Min, Preferred, Flexible };
    static float Get(const SceneNode& node, int axis, Property property, float fallback);
};

}  // namespace Platform
