/*
 * Works out which level is due, then builds it together with its shoe controller. The authored
 * lists are turned once into a play order and a random pool; currentLevelIndex points into one or
 * the other according to _isRandom, so the two have to change together. IncreaseLevel and
 * DecreaseLevel move that position and the stored number without building anything.
 * PrepareNewLevel then replaces the current level with the one SelectedLevelData names.
 */
#include "levels/LevelController.h"

#include "game/EventManager.h"
#include "game/PlayerController.h"
#include "levels/TokenList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "save/LevelSaveData.h"

#include <algorithm>

namespace RunnerTools::Scripts {

using Platform::Log;
using Platform::FieldFlags::NotSaved;

namespace {
// (value mod count) in 0..count-1, also for values below zero; 0 for an empty list.
int32_t Wrap(int32_t value, size_t count) {
    if (count == 0) return 0;
    const auto n = static_cast<int64_t>(count);
    // The remainder of a negative number is negative in C++, hence the second step: for -1 and 5
    // levels, -1 % 5 is -1, plus 5 is 4, and 4 % 5 stays 4. The 64-bit type keeps the addition
    // from overflowing.
    return static_cast<int32_t>(((static_cast<int64_t>(value) % n) + n) % n);
}
}  // namespace

void LevelController::Reflect(Platform::FieldVisitor& v) {
    v("levelOrder", levelOrder);
    v("playerControllerTemplate", playerControllerTemplate);
    v("runtimeLevelCreator", runtimeLevelCreator);
    v("levelData", levelData);
    v("isRandomActive", isRandomActive);
    v("debugMode", debugMode, NotSaved);
    v("levelTestMode", levelTestMode);
    v("testLevelID", testLevelID);
    v("testLevelTemplate", testLevelTemplate);
    v("activeLevel", activeLevel, NotSaved);
    v("currentLevelID", currentLevelID, NotSaved);
    v("levelCount", levelCount, NotSaved);
    v("activeLevelData", activeLevelData, NotSaved);
    v("playerController", playerController, NotSaved);
}

void LevelController::Start() {
    InitializeCatalogue();
    debugMode = false;
    CalculateCurrentLevelIndex();
}

void LevelController::InitializeCatalogue() {
    // The lists are derived once, by whichever method needs them first, so callers need not wait
    // for Start. Later changes to levelOrder or levelData are not picked up.
    if (_catalogueReady) return;
    _catalogueReady = true;

    _levelOrderID.clear();
    // Pieces that are no number drop out without a message: "1, x, 3" gives the ids 1 and 3.
    for (std::string_view piece : TokenList::Split(TokenList::Trim(levelOrder)))
        if (auto id = TokenList::ParseInt(TokenList::Trim(piece))) _levelOrderID.push_back(*id);

    levelDataRandom.clear();
    for (size_t i = 0; i < levelData.size(); ++i) {
        if (!levelData[i]) {
            Log::Error("LevelController: levelData[" + std::to_string(i) + "] is empty; it is left out");
            continue;
        }
        // Tutorials stay out of the random pool only; the play order may still name them.
        if (!levelData[i]->isTutorial) levelDataRandom.push_back(levelData[i]);
    }

    orderedLevelData.clear();
    for (int32_t id : _levelOrderID) {
        // The catalogue itself keeps its empty entries, hence the null test. If two levels share
        // an id, the first one wins; an id repeated in the order is played each time it appears.
        auto it = std::find_if(levelData.begin(), levelData.end(),
                               [id](LevelData* d) { return d && d->levelID == id; });
        if (it == levelData.end()) {
            Log::Error("Invalid level id: " + std::to_string(id));
            continue;
        }
        orderedLevelData.push_back(*it);
    }
    if (orderedLevelData.empty())
        Log::Error("LevelController: the level order '" + levelOrder +
                   "' names no level of the catalogue; levels will come from the catalogue itself");
}

int32_t LevelController::RandomIndex() const {
    // Relies on the upper bound being excluded. With an empty pool, whatever comes back fails the
    // range check in SelectedLevelData, which then falls back to the play order.
    return Platform::Random::Range(0, static_cast<int>(levelDataRandom.size()));
}

void LevelController::CalculateCurrentLevelIndex() {
    InitializeCatalogue();
    const int32_t level = Save::LevelSaveData::GetLevel();
    levelCount = level;
    const auto n = static_cast<int32_t>(orderedLevelData.size());
    if (isRandomActive && level >= n) {
        _isRandom = true;
        currentLevelIndex = RandomIndex();
    } else {
        _isRandom = false;
        // The stored number starts at 1 and the index at 0. With 5 ordered levels, number 1 gives
        // index 0 and number 6 wraps round to index 0 again.
        currentLevelIndex = Wrap(level - 1, orderedLevelData.size());
    }
}

void LevelController::IncreaseLevel(bool retry) {
    InitializeCatalogue();
    // A retry leaves index and mode alone, so the next build uses the same level.
    // CalculateCurrentLevelIndex, if called later, derives the position from the raised number
    // instead.
    if (!retry) {
        currentLevelIndex += 1;
        // levelCount still holds the number of the level just played.
        if (isRandomActive && levelCount >= static_cast<int32_t>(orderedLevelData.size())) {
            _isRandom = true;
            currentLevelIndex = RandomIndex();
        } else {
            _isRandom = false;
            // Starts the sequence again after its end: from index 4 of 5 levels the step gives 5,
            // which wraps to 0.
            currentLevelIndex = Wrap(currentLevelIndex, orderedLevelData.size());
        }
    }
    // Updated last, because the test above needs the old number.
    levelCount = Save::LevelSaveData::IncreaseLevel();
}

void LevelController::DecreaseLevel() {
    InitializeCatalogue();
    // Stops at the first level instead of wrapping round to the last.
    currentLevelIndex = std::max(currentLevelIndex - 1, 0);
    // Past the sequence a step back draws a random level, whether random levels are on or not.
    if (levelCount < static_cast<int32_t>(orderedLevelData.size())) {
        _isRandom = false;
    } else {
        _isRandom = true;
        currentLevelIndex = RandomIndex();
    }
    // As in IncreaseLevel, the mirror changes only after the comparison has used its old value.
    levelCount = Save::LevelSaveData::DecreaseLevel();
}

LevelData* LevelController::SelectedLevelData() {
    InitializeCatalogue();
    if (_isRandom) {
        // The range check also catches an index drawn from an empty pool.
        if (currentLevelIndex >= 0 && currentLevelIndex < static_cast<int32_t>(levelDataRandom.size()))
            return levelDataRandom[static_cast<size_t>(currentLevelIndex)];
        Log::Error(
            "LevelController: a random level is due but every catalogue level is a tutorial (or none "
            "exists); playing the level order instead");
        // The index belongs to the random pool here, so the place in the order is derived from the
        // level number: with 3 ordered levels, number 7 gives 6 % 3 = 0, the first one.
        if (!orderedLevelData.empty())
            return orderedLevelData[static_cast<size_t>(Wrap(levelCount - 1, orderedLevelData.size()))];
    } else if (currentLevelIndex >= 0 && currentLevelIndex < static_cast<int32_t>(orderedLevelData.size())) {
        return orderedLevelData[static_cast<size_t>(currentLevelIndex)];
    }
    // The order named nothing usable: the catalogue's own first level keeps the game playable.
    for (LevelData* d : levelData)
        if (d) return d;
    return nullptr;
}

void LevelController::PrepareNewLevel() {
    // Must come first: building overwrites activeLevel and playerController, the references by
    // which the old nodes are found.
    DestroyLevel();
    CreateLevelRuntime();
}

void LevelController::DestroyLevel() {
    if (LevelManager* level = activeLevel.Get()) Platform::Destroy(&level->Node());
    if (PlayerController* player = playerController.Get()) Platform::Destroy(&player->Node());
    // Cleared at once, so a build that yields no track or no shoe does not leave the old ones
    // referenced.
    activeLevel = nullptr;
    playerController = nullptr;
    // Assets stay cached for the engine's life by design, so there is nothing to release here.
}

bool LevelController::CreatePlayerController() {
    if (!playerControllerTemplate || !playerControllerTemplate->Root()) {
        Log::Error("LevelController: 'playerControllerTemplate' is missing; the level has no shoe");
        return false;
    }
    Platform::SceneNode* node = Platform::Instantiate(*playerControllerTemplate);
    if (!node) return false;
    PlayerController* player = node->GetComponent<PlayerController>();
    if (!player) {
        Log::Error("LevelController: the template '" + playerControllerTemplate->AssetPath() +
                   "' has no PlayerController on its root; the level has no shoe");
        // Without its controller the copy is of no use, so it is removed rather than left in the
        // scene.
        Platform::Destroy(node);
        return false;
    }
    playerController = player;
    return true;
}

// Needs the new shoe controller to exist already. A null `level` is accepted: it clears
// activeLevel and leaves the controller's track as it is.
void LevelController::HandOverLevel(LevelManager* level) {
    activeLevel = level;
    // The new controller has not had its first frame yet, so it starts on this track.
    if (PlayerController* player = playerController.Get(); player && level)
        player->splineList = level->splineList;
}

void LevelController::CreateLevelRuntime() {
    LevelData* selected = SelectedLevelData();
    if (!selected) {
        Log::Error("LevelController: the catalogue has no level to build");
        return;
    }
    // Comes before the track so that HandOverLevel has a controller to give it to. The result is
    // not needed, since a level without a shoe is still built.
    CreatePlayerController();
    activeLevelData = selected;

    LevelManager* level = nullptr;
    bool build = true;
    if (debugMode) {
        switch (levelTestMode) {
            case LevelTestMode::ID: {
                auto it = std::find_if(levelData.begin(), levelData.end(),
                                       [this](LevelData* d) { return d && d->levelID == testLevelID; });
                LevelData* chosen = it != levelData.end() ? *it : nullptr;
                // An unknown test id, or an empty entry, falls through to the first usable level
                // of the catalogue.
                for (auto d = levelData.begin(); !chosen && d != levelData.end(); ++d) chosen = *d;
                if (chosen) activeLevelData = chosen;
                break;
            }
            case LevelTestMode::Template: {
                Platform::SceneNode* node =
                    testLevelTemplate ? Platform::Instantiate(*testLevelTemplate, &Node(), false) : nullptr;
                LevelManager* test = node ? node->GetComponent<LevelManager>() : nullptr;
                if (!test) {
                    Log::Error(
                        "LevelController: 'testLevelTemplate' is missing or has no LevelManager on its root");
                    // A copy without a LevelManager is dropped, and the null handed over below
                    // then leaves no active level.
                    if (node) Platform::Destroy(node);
                }
                HandOverLevel(test);
                currentLevelID = -1;
                // Leaves before the common ending: the creator is not used, LevelLoaded is not
                // raised, and activeLevelData still names the selected level.
                return;
            }
            case LevelTestMode::ShowData:
                // Shoe controller and level data are set up as usual, but no track is built;
                // LevelLoaded is still raised.
                build = false;
                break;
        }
    }
    if (build) {
        if (RuntimeLevelCreator* creator = runtimeLevelCreator.Get())
            level = creator->CreateLevel(*activeLevelData);
        else
            Log::Error("LevelController: 'runtimeLevelCreator' is missing; level " +
                       std::to_string(activeLevelData->levelID) + " has no track");
    }

    HandOverLevel(level);
    currentLevelID = activeLevelData->levelID;
    // Raised last, so that listeners find the level, its id and the controller's track already in
    // place. It is raised without a track too.
    Game::EventManager::OnLevelLoaded();
}

}  // namespace RunnerTools::Scripts
