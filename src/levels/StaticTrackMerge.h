#pragma once
// The last step of building a level: the track's plain scenery (road, curbs, stripes: the
// mesh-only nodes straight under a stage part's root) is joined into a few meshes, one per
// material, so the whole track draws in a few calls. Anything that can move, change or be
// met on the way stays as it is: a node qualifies only if it carries a mesh renderer and
// nothing else, with an opaque material, and if every node above it up to the stage part
// carries nothing (the part's root may carry only its Stage and its spline path). Gates,
// pickups, obstacles, coins, effects and whatever an author marks as moving carry components
// of their own and are never touched.
namespace Platform {
class SceneNode;
}

namespace RunnerTools::Scripts {

class LevelManager;

class StaticTrackMerge {
public:
    // Merges under the level's root; returns the node of the merged meshes, null if no part
    // had anything to merge.
    static Platform::SceneNode* Merge(LevelManager& level);
};

}  // namespace RunnerTools::Scripts
