#pragma once
// One authored level: the stage parts its track is chained from, the target shoe the player
// has to match (picture, attachments, colour) and whether it is a tutorial.
//   { "type": "LevelData", "levelID": 3, "stageIDs": "straight, curve_left, straight_b",
//     "correctUpgrades": [ {"asset": "Upgrades/TankFront"} ], "correctColor": {"asset": "materials/shoe_red"}
//     }
#include "levels/UpgradeObject.h"
#include "platform/core/Asset.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class Sprite;
class Material;
}  // namespace Platform

namespace RunnerTools::Scripts {

class LevelManager;

class LevelData : public Platform::Asset {
public:
    int32_t levelID = 0;   // the level's identifier, as the play order names it; 0 by default
    std::string stageIDs;  // comma-separated stage ids in driving order ("a, b_2, c"); empty by default
    Platform::Sprite* targetShoeSprite = nullptr;  // picture of the target shoe; none by default
    // The attachments the target shoe carries: the UpgradeObject on each template's root,
    // so pick-ups compare by template identity. Empty by default.
    std::vector<UpgradeObject*> correctUpgrades;
    Platform::Material* correctColor = nullptr;  // the target colour, compared by identity; none by default
    Platform::Ref<LevelManager> tempLevel;       // preview built by CreateTempLevel; not authored
    bool isTutorial = false;                     // never picked as a random level; false by default

    void Reflect(Platform::FieldVisitor& v) override;
    // Reads the authored fields; target attachments that name no usable template are
    // reported and left out, so the list holds only real attachments.
    bool Load(Platform::AssetLoadContext& context) override;

    // Authoring preview: builds this level with the scene's RuntimeLevelCreator.
    void CreateTempLevel();
    // Removes the preview at once.
    void DeleteTempLevel();
};

}  // namespace RunnerTools::Scripts
