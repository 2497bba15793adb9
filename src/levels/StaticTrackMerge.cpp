#include "levels/StaticTrackMerge.h"

#include "levels/LevelManager.h"
#include "levels/Stage.h"
#include "platform/core/SceneNode.h"
#include "platform/math/SplinePath.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticMeshMerger.h"

#include <vector>

namespace RunnerTools::Scripts {
namespace {

using Platform::MeshRenderer;
using Platform::SceneNode;

// A part's root whose only components describe where the track runs.
bool IsPlainStage(const SceneNode& node) {
    if (!node.GetComponent<Stage>()) return false;
    for (const auto& c : node.Components())
        if (!dynamic_cast<const Stage*>(c.get()) && !dynamic_cast<const Platform::SplinePath*>(c.get()))
            return false;
    return true;
}

// The renderer of a node that shows a mesh and does nothing else.
MeshRenderer* StaticRenderer(const SceneNode& node) {
    if (node.Components().size() != 1 || !node.ActiveSelf()) return nullptr;
    auto* r = dynamic_cast<MeshRenderer*>(node.Components().front().get());
    if (!r || !r->Enabled() || !r->mesh()) return nullptr;
    const Platform::Material* m = r->sharedMaterial();
    if (m && m->renderMode != Platform::MaterialRenderMode::Opaque) return nullptr;
    return r;
}

// Below a node that carries nothing, its own static renderers and those of plain children.
void Collect(const SceneNode& node, std::vector<MeshRenderer*>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const SceneNode& child = *node.Child(i);
        if (child.IsDestroyPending() || !child.ActiveSelf()) continue;
        if (MeshRenderer* r = StaticRenderer(child)) {
            out.push_back(r);
            Collect(child, out);
        } else if (child.Components().empty()) {
            Collect(child, out);
        }
    }
}

}  // namespace

Platform::SceneNode* StaticTrackMerge::Merge(LevelManager& level) {
    SceneNode& root = level.Node();
    std::vector<MeshRenderer*> renderers;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const SceneNode& part = *root.Child(i);
        if (!part.IsDestroyPending() && part.ActiveSelf() && IsPlainStage(part)) Collect(part, renderers);
    }
    return Platform::StaticMeshMerger::Merge(root, renderers, "Static Track");
}

}  // namespace RunnerTools::Scripts
