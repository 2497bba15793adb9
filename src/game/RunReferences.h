#pragma once
// The road from the run's track items to the rest of the game, through the game manager:
// the run controller, the built level and its record, the cameras and the run's money.
// Each is null when some link of the road is missing (tests, a broken scene); callers
// report that in their own words.
namespace Game {
class CameraController;
class GameplayController;
}  // namespace Game
namespace Casual::Scripts {
class CurrencyController;
}

namespace RunnerTools::Scripts {

class LevelController;
class LevelData;

class RunReferences {
public:
    RunReferences() = delete;

    static Game::GameplayController* Gameplay();
    static LevelController* Levels();
    static LevelData* ActiveLevelData();
    static Game::CameraController* Cameras();
    static Casual::Scripts::CurrencyController* RunMoney();
};

}  // namespace RunnerTools::Scripts
