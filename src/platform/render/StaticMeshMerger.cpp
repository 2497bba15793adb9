/*
 * Gathers the meshes of the given renderers into one mesh per combination of material and shadow
 * settings, then hangs them under a new child of the root. The sources are read and switched off
 * in the first pass; the nodes are made in the second.
 */
#include "platform/render/StaticMeshMerger.h"

#include "platform/core/SceneNode.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

SceneNode* StaticMeshMerger::Merge(SceneNode& root, std::span<MeshRenderer* const> renderers,
                                   const char* name) {
    struct Group {
        Material* material;
        bool castShadows, receiveShadows;
        MeshData data;
    };
    std::vector<Group> groups;
    const Mat4 toRoot = root.WorldToLocal();
    for (MeshRenderer* r : renderers) {
        if (!r || !r->mesh()) continue;
        Group* group = nullptr;
        for (Group& g : groups)
            if (g.material == r->sharedMaterial() && g.castShadows == r->castShadows &&
                g.receiveShadows == r->receiveShadows)
                group = &g;
        // The pointer is used only within this turn of the loop, because a later emplace_back may
        // move the groups.
        if (!group)
            group = &groups.emplace_back(Group{r->sharedMaterial(), r->castShadows, r->receiveShadows, {}});
        // Vertices go from the part's space to world and then to the root's, matching the new
        // nodes' place under it.
        group->data.Append(r->mesh()->Data(), toRoot * r->Node().LocalToWorld());
        r->SetEnabled(false);
    }
    // Leaving before CreateChild avoids an empty node.
    if (groups.empty()) return nullptr;
    SceneNode* merged = root.CreateChild(name);
    for (size_t i = 0; i < groups.size(); ++i) {
        SceneNode* part = merged->CreateChild(std::string(name) + " " + std::to_string(i));
        auto* renderer = part->AddComponent<MeshRenderer>();
        renderer->SetMesh(std::make_shared<const Mesh>(std::move(groups[i].data), part->Name()));
        renderer->SetSharedMaterial(groups[i].material);
        renderer->castShadows = groups[i].castShadows;
        renderer->receiveShadows = groups[i].receiveShadows;
    }
    return merged;
}

}  // namespace Platform
