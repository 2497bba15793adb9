#pragma once
// Measures models: the world box round the renderers below some nodes, and the scale that
// gives a model a wanted footprint (width by depth).
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

#include <vector>

namespace Platform {
class SceneNode;
}

namespace UI::Panels {

class BoundCalculator {
public:
    BoundCalculator() = delete;

    // The renderers of the active nodes below each listed node's direct children (the
    // listed nodes' own renderers are left out), boxed together in collection order.
    // Centre and size 0 when there is none.
    static Platform::Bounds GetBounds(const std::vector<Platform::SceneNode*>& parentTransform);
    // The node's own renderer first, then those below its direct children.
    static Platform::Bounds GetBounds(const Platform::SceneNode* parentTransform);
    // The local scale (not applied) that makes the model x wide and z deep. y is used as a
    // factor on the height when it is not -1; with -1 the height keeps the model's
    // proportions to the tighter of the two. A model with no width or depth to measure is
    // reported and keeps its scale.
    static Platform::Vec3 SetUnitScale(const Platform::SceneNode* object, float x = 1, float y = -1,
                                       float z = 1);
};

}  // namespace UI::Panels
