#pragma once
// Joins many meshes that never move into a few: one mesh per material (and shadow setting),
// under a new child of `root`, so a track of many parts costs a few draws instead of one per
// part. The renderers given are switched off and their nodes left as they are, colliders and
// all; whoever chooses them promises that none of them moves, changes its mesh, or turns on
// and off while the merged copy stands. Their materials are shared, not copied, so a change
// to a material still shows. Renderers without a mesh are skipped.
#include <span>

namespace Platform {

class MeshRenderer;
class SceneNode;

class StaticMeshMerger {
public:
    // Returns the node holding the merged meshes (named `name`), or null when there was
    // nothing to merge. The merged node's transform is the identity under `root`, and it
    // goes when `root` goes.
    static SceneNode* Merge(SceneNode& root, std::span<MeshRenderer* const> renderers, const char* name);
};

}  // namespace Platform
