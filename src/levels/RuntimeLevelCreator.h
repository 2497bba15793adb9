#pragma once
// Chains a level's track from stage parts at run time. The stage catalogue ("StagesInfo")
// is read once, when the component is created; a level is then built from its stageIDs:
// each part is placed at the end of the one before and turned about its vertical axis so
// that it starts the way the previous one ended, and the finish part closes the track.
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Ref.h"
#include "platform/math/SplinePath.h"
#include "save/SerializedDictionary.h"

#include <string>
#include <string_view>

namespace RunnerTools::Scripts {

class RuntimeLevelCreator : public Platform::Component {
public:
    // Stage id -> part name, in catalogue order.
    class StageDictionary : public Save::SerializedDictionary<std::string, std::string> {};

    // The catalogue's resource path.
    static constexpr const char* kStagesInfoPath = "StagesInfo";
    // Where stage parts live, followed by the part's name.
    static constexpr const char* kStagesFolder = "Stages/";

    // The empty level root: a node with a LevelManager and no children; none by default.
    Platform::NodeTemplate* sampleLevel = nullptr;
    // The finish part added to every level; its root carries a FinishController and the
    // last stretch's spline path; none by default.
    Platform::NodeTemplate* finishTemplate = nullptr;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // Builds the level as a child of this component's node and returns its root, with the
    // spline list filled. Stages that cannot be placed are reported and left out.
    LevelManager* CreateLevel(const LevelData& levelData);
    // The last step of the build: collects the spline list of the level being built.
    LevelManager* CreateLevel();

    const StageDictionary& StageIdTable() const { return _stageIdTable; }

    // The signed angle in degrees from direction a to direction b about the world's up axis.
    static float SignedAngle(const Platform::Vec3& a, const Platform::Vec3& b);

private:
    void InitializeStages();
    void CreateEmptyRoad();
    Platform::NodeTemplate* FindPart(const std::string& stageID) const;
    Platform::SceneNode* InstantiateRoad(const Platform::NodeTemplate& stage, Platform::SceneNode* parent);
    Platform::Vec3 GetStartPoint() const;
    Platform::SceneNode* AddRoad(const Platform::NodeTemplate& stage, Platform::SceneNode* parent) {
        return InstantiateRoad(stage, parent);
    }
    void PlaceFinish(LevelManager& level);

    Platform::Ref<Platform::SplinePath> _lastSpline;  // spline of the part placed last
    Platform::Ref<LevelManager> levelController;      // root of the level being built
    StageDictionary _stageIdTable;
    int32_t _buildingLevelID = 0;  // for error messages during a build
};
SR_DECLARE_COMPONENT(RuntimeLevelCreator);

}  // namespace RunnerTools::Scripts
