#pragma once
// The result screens as the game has them: a game manager with its run controller, a UI
// canvas, and the authored panel templates copied under it. Money paid out and analytics
// reported are recorded.
#include "economy/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "platform/core/AssetCache.h"
#include "platform/core/NodeTemplate.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/ExtensionMethod.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace ResultTests {

class ResultFixture : public TestSupport::GameFixture {
protected:
    ResultFixture() {
        UI::Panels::ExtensionMethod::OnButtonClicked.Clear();
        Casual::Scripts::CurrencyManager::CurrencyEarned.Clear();
        Casual::Scripts::CurrencyManager::CurrencyEarned.Subscribe(
            this, [this](Casual::Scripts::CurrencyManager::CurrencyType type, float amount) {
                paid.push_back({type, amount});
            });
        // A claim pays through a burst of coins from the claim button.
        Casual::Scripts::CurrencyManager::CurrencyEarnedViewportPosition.Clear();
        Casual::Scripts::CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(
            this,
            [this](Casual::Scripts::CurrencyManager::CurrencyType type, Platform::Vec2, int, float amount) {
                paid.push_back({type, amount});
            });
        SetScreen(1080, 1920);
        canvasNode_ = Node("UICanvas");
        canvas_ = canvasNode_->AddComponent<Platform::Canvas>();
    }
    ~ResultFixture() override {
        Casual::Scripts::CurrencyManager::CurrencyEarned.Clear();
        Casual::Scripts::CurrencyManager::CurrencyEarnedViewportPosition.Clear();
        UI::Panels::ExtensionMethod::OnButtonClicked.Clear();
        Platform::Screen::Reset();
    }

    static void SetScreen(int width, int height) {
        Platform::Screen::SetSize(width, height);
        Platform::UiSystem::Get().SetScreenSize(Platform::Vec2(width, height));
    }

    // The game manager and its run controller, up and through their first frame.
    void WithGame() {
        Platform::SceneNode* game = Node("Game");
        gameplay_ = game->AddComponent<Game::GameplayController>();
        manager_ = game->AddComponent<Game::GameManager>();
        manager_->gameplayController = gameplay_;
        Frames(1);
    }

    // A copy of templates/ui/<name> under the canvas.
    Platform::SceneNode* Load(const std::string& name) {
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/ui/" + name);
        if (!tpl || !tpl->Root()) return nullptr;
        return Platform::Instantiate(*tpl, canvasNode_);
    }
    template <class T>
    T* LoadPanel(const std::string& name) {
        Platform::SceneNode* root = Load(name);
        return root ? root->GetComponent<T>() : nullptr;
    }

    static void Press(Platform::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    // Seconds of game time at 60 frames a second.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Game::GameState State() const { return manager_->CurrentGameState(); }
    // The errors reported so far, less the one of the fixture's own making: the run
    // controller has no level to build when the menu comes back.
    static std::vector<std::string> PanelErrors() {
        std::vector<std::string> errors;
        for (const std::string& e : Platform::Log::Errors())
            if (e.find("no level controller to build with") == std::string::npos) errors.push_back(e);
        return errors;
    }

    struct Payment {
        Casual::Scripts::CurrencyManager::CurrencyType type;
        float amount;
        bool operator==(const Payment&) const = default;
    };
    std::vector<Payment> paid;

    Platform::SceneNode* canvasNode_ = nullptr;
    Platform::Canvas* canvas_ = nullptr;
    Game::GameManager* manager_ = nullptr;
    Game::GameplayController* gameplay_ = nullptr;
};

}  // namespace ResultTests
