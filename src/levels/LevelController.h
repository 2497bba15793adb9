#pragma once
// The level catalogue and the player's place in it. The authored order string gives the
// sequence in which levels are played; the stored level number (1-based) says where the
// player is; once the sequence is played through, random non-tutorial levels follow (or the
// sequence starts again). Builds the current level with a fresh shoe controller and
// destroys both before the next one.
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/RuntimeLevelCreator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RunnerTools::Scripts {

class PlayerController;

class LevelController : public Platform::Component {
public:
    enum class LevelTestMode : int32_t { ID = 0, Template = 1, ShowData = 2 };

    // Level ids in play order, separated by commas ("1, 2, 3"); pieces that are not numbers
    // are skipped. Empty by default.
    std::string levelOrder;
    // Copied for every built level; its root carries the PlayerController. None by default.
    Platform::NodeTemplate* playerControllerTemplate = nullptr;
    // Builds the tracks; none by default.
    Platform::Ref<RuntimeLevelCreator> runtimeLevelCreator;
    // The catalogue; empty by default.
    std::vector<LevelData*> levelData;
    // After the sequence: random levels (true) or the sequence again (false); false by default.
    bool isRandomActive = false;
    // Developer test mode; cleared on the first frame; false by default.
    bool debugMode = false;
    // Which test mode applies while debugMode is on; ID by default.
    LevelTestMode levelTestMode = LevelTestMode::ID;
    // The level the ID test mode builds; 0 by default.
    int32_t testLevelID = 0;
    // The hand-built level the Template test mode copies (its root carries a LevelManager);
    // none by default.
    Platform::NodeTemplate* testLevelTemplate = nullptr;

    // Run state, not authored.
    Platform::Ref<LevelManager> activeLevel;           // root of the level built now
    int32_t currentLevelID = 0;                        // its levelID; -1 for a test template
    int32_t levelCount = 0;                            // mirror of the stored level number
    LevelData* activeLevelData = nullptr;              // the level built now
    Platform::Ref<PlayerController> playerController;  // the shoe controller of that level

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;

    // Moves on to the next level; with retry the position stays, the stored number still rises.
    void IncreaseLevel(bool retry = false);
    void DecreaseLevel();
    // Derives the position from the stored level number.
    void CalculateCurrentLevelIndex();
    // Destroys the current level and its shoe controller, builds the selected level and
    // raises LevelLoaded.
    void PrepareNewLevel();

    // What the first frame derived from the authored data, for tools and tests.
    const std::vector<LevelData*>& OrderedLevelData() const { return orderedLevelData; }
    const std::vector<LevelData*>& RandomLevelData() const { return levelDataRandom; }
    const std::vector<int32_t>& LevelOrderIDs() const { return _levelOrderID; }
    int32_t CurrentLevelIndex() const { return currentLevelIndex; }
    bool IsRandom() const { return _isRandom; }
    // The level the next build will use (null when the catalogue offers none).
    LevelData* SelectedLevelData();

private:
    void InitializeCatalogue();
    void DestroyLevel();
    void CreateLevelRuntime();
    bool CreatePlayerController();
    void HandOverLevel(LevelManager* level);
    int32_t RandomIndex() const;

    std::vector<LevelData*> orderedLevelData;
    std::vector<LevelData*> levelDataRandom;
    int32_t currentLevelIndex = 0;
    bool _isRandom = false;
    std::vector<int32_t> _levelOrderID;
    bool _catalogueReady = false;
};
SR_DECLARE_COMPONENT(LevelController);

}  // namespace RunnerTools::Scripts

SR_ENUM(RunnerTools::Scripts::LevelController::LevelTestMode, ID, Template, ShowData);
