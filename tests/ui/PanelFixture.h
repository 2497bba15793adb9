#pragma once
// The UI shell as the game scene has it: a game manager, the panel manager and every panel
// it opens, each panel a node with a fade group. Panels of screens built elsewhere are
// stand-ins that record their hooks.
#include "game/GameManager.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/GameFixture.h"
#include "ui/ExtensionMethod.h"
#include "ui/UIManager.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A panel that writes "show" / "hide(faded)" for each hook call to a shared log.
class RecordingPanel : public UI::Panels::UIPanel {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnShowPanel() override {
        UIPanel::OnShowPanel();
        if (log) log->push_back(Node().Name() + " show");
    }
    void OnHidePanel(bool faded) override {
        UIPanel::OnHidePanel(faded);
        if (log) log->push_back(Node().Name() + (faded ? " hide(faded)" : " hide"));
    }
};

class PanelFixture : public GameFixture {
protected:
    // Builds the scene; it goes live (and wakes up) with Adopt().
    PanelFixture() {
        UI::Panels::ExtensionMethod::OnButtonClicked.Clear();
        tree_ = std::make_unique<Platform::SceneNode>("Game");
        settings_.checkInternetConnection = true;
        ui_ = tree_->CreateChild("UI");
        manager_ = ui_->AddComponent<UI::Panels::UIManager>();
        manager_->menuPanel = menu = Recording("Menu");
        manager_->gameplayPanel = gameplay = Recording("Gameplay");
        manager_->finishSuccessPanel = success = Recording("Success");
        manager_->finishFailPanel = fail = Recording("Fail");
        manager_->currencyPanel = currency = Recording("Currency");
        manager_->targetShoePanel = target = Recording("TargetShoe");
        manager_->introPanel = intro = Panel<UI::Panels::IntroPanel>("Intro");
        manager_->loadingPanel = loading = Panel<UI::Panels::LoadingPanel>("Loading");
        loading->loadingInfos = {"Tip one", "Tip two"};
        noConnection = Panel<UI::Panels::NoConnectionPanel>("NoConnection");
        retry = ui_->CreateChild("Retry")->AddComponent<Platform::Button>();
        noConnection->retryConnectionButton = retry;
        manager_->noConnectionPanel = noConnection;
        start = ui_->CreateChild("Start")->AddComponent<Platform::Button>();
        manager_->startButton = start;
    }
    ~PanelFixture() override { UI::Panels::ExtensionMethod::OnButtonClicked.Clear(); }

    // The game manager comes first in the scene, as in the game, and with a lower execution
    // order it runs first anyway.
    void WithGameManager() {
        auto* holder = tree_->CreateChild("GameManager");
        game_ = holder->AddComponent<Game::GameManager>();
        game_->gameSettings = &settings_;
    }
    void Adopt() { engine_.MainScene().Adopt(std::move(tree_)); }

    template <class T>
    T* Panel(const std::string& name) {
        Platform::SceneNode* node = ui_->CreateChild(name);
        node->AddComponent<Platform::UiRect>();
        node->AddComponent<Platform::FadeGroup>();
        return node->AddComponent<T>();
    }
    RecordingPanel* Recording(const std::string& name) {
        auto* p = Panel<RecordingPanel>(name);
        p->log = &log;
        return p;
    }
    // The panels shown now, by name, in a fixed order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const UI::Panels::UIPanel* p : std::initializer_list<const UI::Panels::UIPanel*>{
                 intro, loading, menu, gameplay, success, fail, noConnection, currency, target})
            if (p->IsShown()) names.push_back(p->Node().Name());
        return names;
    }

    std::unique_ptr<Platform::SceneNode> tree_;
    Platform::SceneNode* ui_ = nullptr;
    Game::GameSettings settings_;
    Game::GameManager* game_ = nullptr;
    UI::Panels::UIManager* manager_ = nullptr;
    RecordingPanel *menu, *gameplay, *success, *fail, *currency, *target;
    UI::Panels::IntroPanel* intro;
    UI::Panels::LoadingPanel* loading;
    UI::Panels::NoConnectionPanel* noConnection;
    Platform::Button* retry;
    Platform::Button* start;
    std::vector<std::string> log;
};

}  // namespace TestSupport
