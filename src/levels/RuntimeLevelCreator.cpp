/*
 * Builds a level as a chain of template instances under one root. Awake fills the table from stage
 * id to part name; CreateLevel with level data then makes the root, places one part per listed id,
 * adds the finish and ends with the CreateLevel that takes no argument, which collects the splines
 * and merges the static meshes. _lastSpline carries the joining point from part to part, and
 * levelController holds the root under construction. A stage that fails is skipped, so the next
 * one joins on to the last good part.
 */
#include "levels/RuntimeLevelCreator.h"

#include "levels/FinishController.h"
#include "levels/GameInfo.h"
#include "levels/StaticTrackMerge.h"
#include "levels/TokenList.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

#include <algorithm>
#include <cmath>

namespace RunnerTools::Scripts {

using Platform::Log;
using Platform::SceneNode;
using Platform::SplinePath;
using Platform::Vec3;

namespace {
// A part is only usable with a path the shoe can drive along.
SplinePath* DrivableSpline(SceneNode& node) {
    SplinePath* spline = node.GetComponent<SplinePath>();
    return spline && spline->PointCount() >= 2 ? spline : nullptr;
}
}  // namespace

void RuntimeLevelCreator::Reflect(Platform::FieldVisitor& v) {
    v("sampleLevel", sampleLevel);
    v("finishTemplate", finishTemplate);
}

void RuntimeLevelCreator::Awake() {
    InitializeStages();
}

void RuntimeLevelCreator::InitializeStages() {
    auto* text = Platform::Resources::Load<Platform::TextAsset>(kStagesInfoPath);
    if (!text) {
        Log::Error(std::string("RuntimeLevelCreator: the stage catalogue 'Resources/") + kStagesInfoPath +
                   "' is missing; levels will have no stages");
        return;
    }
    GameInfo info;
    // After a failed parse the table stays empty, so FindPart reports each stage id and a level
    // ends up as the finish alone.
    if (!GameInfo::Parse(text->Text(), "assets/" + text->AssetPath(), info)) return;
    for (const auto& stage : info.stageInfos) {
        if (!_stageIdTable.Add(stage.id, stage.name)) Log::Error("Duplicated stage id: " + stage.id);
    }
    // Assets stay cached for the engine's life by design, so there is nothing to release here.
}

float RuntimeLevelCreator::SignedAngle(const Vec3& a, const Vec3& b) {
    const double lengths = static_cast<double>(glm::length(a)) * static_cast<double>(glm::length(b));
    // A direction without length has no angle; 0 leaves the part unturned and avoids dividing by
    // zero.
    if (lengths < 1e-15) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos would give NaN.
    const double cosine = std::clamp(static_cast<double>(glm::dot(a, b)) / lengths, -1.0, 1.0);
    const float angle = static_cast<float>(std::acos(cosine) * 57.29577951308232);
    // acos only yields 0 to 180, so the cross product supplies the sign. With up along +Y, a =
    // (0,0,1) and b = (1,0,0) give the cross product (0,1,0) and +90; swapped, they give -90.
    return glm::dot(Platform::Axis::Up, glm::cross(a, b)) < 0 ? -angle : angle;
}

// Goes from id to part name through the catalogue, then from name to template through the
// resources. Either step can fail; both log the level and the id and return null, which
// CreateLevel takes as "skip this stage".
Platform::NodeTemplate* RuntimeLevelCreator::FindPart(const std::string& stageID) const {
    const std::string* name = _stageIdTable.Get(stageID);
    if (!name) {
        Log::Error("Level " + std::to_string(_buildingLevelID) + ": stage id '" + stageID +
                   "' is not in the stage catalogue; the stage is left out");
        return nullptr;
    }
    auto* part = Platform::Resources::Load<Platform::NodeTemplate>(kStagesFolder + *name);
    if (!part || !part->Root()) {
        Log::Error("Level " + std::to_string(_buildingLevelID) + ": stage part 'Resources/" + kStagesFolder +
                   *name + "' (stage id '" + stageID + "') could not be loaded; the stage is left out");
        return nullptr;
    }
    return part;
}

Vec3 RuntimeLevelCreator::GetStartPoint() const {
    // The end of the part placed last. The first part has none before it and goes to the origin.
    if (SplinePath* last = _lastSpline.Get()) return last->EvaluatePosition(1.0);
    return Vec3(0);
}

SceneNode* RuntimeLevelCreator::InstantiateRoad(const Platform::NodeTemplate& stage, SceneNode* parent) {
    // Placed before it wakes, keeping the template's own rotation as its world rotation.
    SceneNode* node = Platform::Instantiate(stage, GetStartPoint(), stage.Root()->LocalRotation(), parent);
    if (!node) return nullptr;
    SplinePath* spline = DrivableSpline(*node);
    if (!spline) {
        Log::Error("Level " + std::to_string(_buildingLevelID) + ": stage part '" + stage.AssetPath() +
                   "' has no spline path with two points or more on its root; the stage is left out");
        // The node may stay among the root's children until the destruction is carried out, which
        // is why the later walks over the children test IsDestroyPending.
        Platform::Destroy(node);
        return nullptr;
    }
    if (SplinePath* last = _lastSpline.Get()) {
        // The angle runs from this part's start direction to the previous part's end direction, so
        // turning by it lines the two up. The factor on the right turns the node about its own
        // vertical axis, which is the world's as long as the template's root is not tilted.
        const Vec3 a = spline->Evaluate(0.0).forward;
        const Vec3 b = last->Evaluate(1.0).forward;
        node->SetRotation(node->Rotation() * Platform::Euler(0, SignedAngle(a, b), 0));
        // The turn changes where the path runs, so it is rebuilt before the next part reads its
        // end point and direction.
        spline->RebuildImmediate();
    }
    // Reached only by a part that was accepted; a rejected one leaves the chain's end where it
    // was.
    _lastSpline = spline;
    return node;
}

void RuntimeLevelCreator::CreateEmptyRoad() {
    SceneNode* root = sampleLevel ? Platform::Instantiate(*sampleLevel, &Node(), true) : nullptr;
    LevelManager* level = root ? root->GetComponent<LevelManager>() : nullptr;
    if (!level) {
        Log::Error(
            "RuntimeLevelCreator: 'sampleLevel' is missing or has no LevelManager on its root; "
            "using an empty level root");
        // A root without a LevelManager is dropped and replaced, so levelController is set on both
        // paths and CreateLevel can use it without a test.
        if (root) Platform::Destroy(root);
        root = Node().CreateChild("Level");
        level = root->AddComponent<LevelManager>();
    }
    levelController = level;
}

void RuntimeLevelCreator::PlaceFinish(LevelManager& level) {
    SceneNode& root = level.Node();
    if (!finishTemplate || !finishTemplate->Root()) {
        Log::Error("Level " + std::to_string(_buildingLevelID) +
                   ": RuntimeLevelCreator has no 'finishTemplate'; the track ends without a finish");
        return;
    }
    // The finish continues the last stage; a level without stages gets it at the origin.
    SplinePath* lastStage = nullptr;
    // Walks backwards, so the first drivable child found is the stage placed last. With three
    // children i takes 2, 1, 0; with none the body does not run.
    for (size_t i = root.ChildCount(); i-- > 0 && !lastStage;) {
        SceneNode* child = root.Child(i);
        if (!child->IsDestroyPending()) lastStage = DrivableSpline(*child);
    }
    const Vec3 position = lastStage ? lastStage->GetPointPosition(lastStage->PointCount() - 1) : Vec3(0);
    SceneNode* finish =
        Platform::Instantiate(*finishTemplate, position, finishTemplate->Root()->LocalRotation(), &root);
    if (!finish) return;
    if (lastStage) {
        const Vec3 end = lastStage->Evaluate(1.0).forward;
        // Unlike a stage, the finish is lined up by its node's forward direction and not by the
        // start of its spline.
        finish->SetRotation(finish->Rotation() * Platform::Euler(0, SignedAngle(finish->Forward(), end), 0));
    }
    level.finishController = finish->GetComponent<FinishController>();
    if (!level.finishController)
        Log::Error("RuntimeLevelCreator: the finish template '" + finishTemplate->AssetPath() +
                   "' has no FinishController on its root");
    // Rebuilt because the finish may just have been turned. Without a drivable spline the finish
    // still stands, but it adds nothing to splineList.
    if (SplinePath* spline = DrivableSpline(*finish))
        spline->RebuildImmediate();
    else
        Log::Error(
            "RuntimeLevelCreator: the finish template '" + finishTemplate->AssetPath() +
            "' has no spline path with two points or more on its root; the track ends at the finish line");
}

LevelManager* RuntimeLevelCreator::CreateLevel(const LevelData& levelData) {
    // Cleared so that the new track starts at the origin and does not join on to the level built
    // before.
    _lastSpline = nullptr;
    _buildingLevelID = levelData.levelID;
    const std::string_view stageIDs = TokenList::Trim(levelData.stageIDs);
    CreateEmptyRoad();
    LevelManager* level = levelController.Get();
    level->Node().SetName("Level " + std::to_string(levelData.levelID));

    if (stageIDs.empty()) {
        Log::Error("Level " + std::to_string(levelData.levelID) + " ('" + levelData.AssetPath() +
                   "') has no stageIDs; its track is the finish alone");
    } else {
        // Split keeps empty pieces, so "a,,b" gives three tokens and the middle one is reported
        // below.
        for (std::string_view token : TokenList::Split(stageIDs)) {
            token = TokenList::Trim(token);
            // "curve_2" names the stage "curve": the suffix only tells repeated uses apart.
            const std::string id(token.substr(0, token.find('_')));
            // A token that begins with an underscore, such as "_2", also ends up empty here. One
            // without an underscore is kept whole, since find gives npos and substr then takes
            // everything.
            if (id.empty()) {
                Log::Error("Level " + std::to_string(levelData.levelID) +
                           ": an empty stage id in stageIDs '" + levelData.stageIDs + "' is left out");
                continue;
            }
            if (Platform::NodeTemplate* part = FindPart(id)) InstantiateRoad(*part, &level->Node());
        }
    }
    // Comes after the stages, as it looks for the last of them and must itself be the last child
    // for the list to follow the driving order.
    PlaceFinish(*level);
    return CreateLevel();
}

// Reads the splines off the root's children in child order, which is the order they were placed
// in. It appends to splineList without clearing it, so it is meant to run once per level.
LevelManager* RuntimeLevelCreator::CreateLevel() {
    LevelManager* level = levelController.Get();
    if (!level) return nullptr;
    SceneNode& root = level->Node();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        SceneNode* child = root.Child(i);
        if (child->IsDestroyPending()) continue;
        if (SplinePath* spline = DrivableSpline(*child)) level->splineList.emplace_back(spline);
    }
    // Waits until each part has its final place and turn, and until the loop above has finished
    // walking the children.
    StaticTrackMerge::Merge(*level);
    root.SetParent(&Node(), true);
    return level;
}

}  // namespace RunnerTools::Scripts
