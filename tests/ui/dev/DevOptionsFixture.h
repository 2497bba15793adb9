/*
 * Wires up a game and the overlay in the constructor, so a derived test starts with both in the
 * scene and one frame already run. The constructor leaves its results in the members, and the
 * helpers drive them: ToMenu and StartRun move the game on, Key and Tap feed input, ButtonAt finds
 * a control. ToMenu or StartRun has to come before a test relies on the menu or on a run. The
 * click event and the screen state outlive a single test, so the destructor resets them.
 */
#pragma once
// The game as the developer options see it: a game manager with its run controller and a
// level catalogue of five levels (nothing is really built: no track maker, no shoe), and
// the authored overlay under a canvas. Touches come from a script.
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "game/GameplayController.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "platform/core/AssetCache.h"
#include "platform/core/NodeTemplate.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/ExtensionMethod.h"
#include "ui/dev/DeveloperOptions.h"

#include <memory>
#include <vector>

namespace DevTests {

class DevOptionsFixture : public TestSupport::GameFixture {
protected:
    DevOptionsFixture() {
        UI::Panels::ExtensionMethod::OnButtonClicked.Clear();
        for (int id = 1; id <= 5; ++id) {
            auto data = std::make_unique<RunnerTools::Scripts::LevelData>();
            // Level number n has ID 100 + n and sits at levels_[n - 1], so level 4 is ID 104 at
            // levels_[3].
            data->levelID = 100 + id;
            data->stageIDs = "straight";
            levels_.push_back(data.get());
            owned_.push_back(std::move(data));
        }
        auto game = std::make_unique<Platform::SceneNode>("Game");
        gameplay_ = game->AddComponent<Game::GameplayController>();
        manager_ = game->AddComponent<Game::GameManager>();
        manager_->gameplayController = gameplay_;
        manager_->gameSettings = &settings_;
        levels = game->CreateChild("Levels")->AddComponent<RunnerTools::Scripts::LevelController>();
        levels->levelOrder = "101, 102, 103, 104, 105";
        levels->levelData = levels_;
        gameplay_->levelController = levels;
        // The tree joins the scene only now, when the manager, the gameplay controller and the
        // level controller already point to one another.
        engine_.MainScene().Adopt(std::move(game));

        touches = &engine_.GetSystem<Platform::InputSystem>().SetSource(
            std::make_unique<Platform::ScriptedTouchSource>());
        canvasNode = Node("UICanvas");
        canvas = canvasNode->AddComponent<Platform::Canvas>();
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/ui/DeveloperOptions");
        // A template that does not load leaves both pointers null, so a derived test has to check
        // options before using it.
        overlayNode = tpl ? Platform::Instantiate(*tpl, canvasNode) : nullptr;
        options = overlayNode ? overlayNode->GetComponent<UI::Dev::DeveloperOptions>() : nullptr;
        Frames(1);  // Loading
        // A copy, because tests clear the log later and would lose what loading reported.
        loadErrors_ = Platform::Log::Errors();
    }
    ~DevOptionsFixture() override {
        UI::Panels::ExtensionMethod::OnButtonClicked.Clear();
        Platform::Screen::Reset();
    }

    void ToMenu() { manager_->OpenMenu(); }
    void StartRun() {
        ToMenu();
        manager_->CheckConnectionAndStartGameplay();
    }
    void Key(Platform::Key key) {
        engine_.GetSystem<Platform::KeyboardSystem>().KeyDown(key);
        Frames(1);
    }
    // A finger down and up again a frame later, `frame` frames from now.
    void Tap(Platform::Vec2 pixels, int frame) {
        // Tap(p, 10) presses at frame 10 and lifts at frame 11; nothing happens until the test
        // runs those frames.
        touches->Press(0, pixels, frame);
        touches->Release(0, pixels, frame + 1);
    }
    // The path starts below the overlay root, as in "Card/Go". Null comes back both for an unknown
    // path and for a node without a button.
    Platform::Button* ButtonAt(const char* path) {
        Platform::SceneNode* n = overlayNode->Find(path);
        return n ? n->GetComponent<Platform::Button>() : nullptr;
    }
    Platform::SceneNode* Card() const { return options->card.Get(); }

    Game::GameSettings settings_;
    Game::GameManager* manager_ = nullptr;
    Game::GameplayController* gameplay_ = nullptr;
    RunnerTools::Scripts::LevelController* levels = nullptr;
    Platform::ScriptedTouchSource* touches = nullptr;
    Platform::SceneNode* canvasNode = nullptr;
    Platform::Canvas* canvas = nullptr;
    Platform::SceneNode* overlayNode = nullptr;
    UI::Dev::DeveloperOptions* options = nullptr;
    std::vector<std::string> loadErrors_;
    std::vector<RunnerTools::Scripts::LevelData*> levels_;
    std::vector<std::unique_ptr<RunnerTools::Scripts::LevelData>> owned_;
};

}  // namespace DevTests
