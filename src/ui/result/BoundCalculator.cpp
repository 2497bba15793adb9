/*
 * Collects mesh renderers, joins their boxes into one and derives a scale from its size. Both
 * GetBounds overloads end in Enclose; SetUnitScale measures through the single-node one, so the
 * object's own renderer counts.
 */
#include "ui/result/BoundCalculator.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace UI::Panels {

namespace {

using Platform::MeshRenderer;
using Platform::SceneNode;

void CollectBelowChildren(const SceneNode& node, std::vector<MeshRenderer*>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) node.Child(i)->GetComponentsInChildren(out);
}

Platform::Bounds Enclose(const std::vector<MeshRenderer*>& renderers) {
    if (renderers.empty()) return {};
    // Grown from the first real box; starting from an empty one at the origin would stretch the
    // result to reach the origin.
    Platform::Bounds box = renderers.front()->bounds();
    for (size_t i = 1; i < renderers.size(); ++i) box.Encapsulate(renderers[i]->bounds());
    return box;
}

}  // namespace

Platform::Bounds BoundCalculator::GetBounds(const std::vector<SceneNode*>& parentTransform) {
    std::vector<MeshRenderer*> renderers;
    for (const SceneNode* node : parentTransform)
        if (node) CollectBelowChildren(*node, renderers);
    return Enclose(renderers);
}

Platform::Bounds BoundCalculator::GetBounds(const SceneNode* parentTransform) {
    if (!parentTransform) return {};
    std::vector<MeshRenderer*> renderers;
    if (MeshRenderer* own = parentTransform->GetComponent<MeshRenderer>()) renderers.push_back(own);
    CollectBelowChildren(*parentTransform, renderers);
    return Enclose(renderers);
}

Platform::Vec3 BoundCalculator::SetUnitScale(const SceneNode* object, float x, float y, float z) {
    if (!object) {
        Platform::Log::Error("BoundCalculator::SetUnitScale: no object given");
        return Platform::Vec3(1);
    }
    const Platform::Vec3 s = object->LocalScale();
    const Platform::Vec3 size = GetBounds(object).Size();
    // Both are divisors below. An object without renderers has size 0 and ends here too; a flat
    // height is fine, as it is never divided by.
    if (size.x == 0 || size.z == 0) {
        Platform::Log::Error("BoundCalculator::SetUnitScale: '" + object->Path() +
                             "' has no width or depth to measure; its scale is kept");
        return s;
    }
    // A model 2 wide and 4 deep at scale 1, fitted to 1 by 1, gives 0.5 and 0.25; with y at -1 the
    // height takes the smaller, so the result is (0.5, 0.25, 0.25).
    const float fitX = x / size.x;
    const float fitZ = z / size.z;
    // -1 is the "keep proportions" marker, compared as authored.
    const float height = y != -1 ? s.y * y : s.y * std::min(fitX, fitZ);
    return {s.x * fitX, height, s.z * fitZ};
}

}  // namespace UI::Panels
