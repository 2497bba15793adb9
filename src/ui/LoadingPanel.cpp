#include "ui/LoadingPanel.h"

#include "game/EventManager.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/services/Services.h"
#include "platform/ui/UiImage.h"
#include "ui/SpriteAnimator/SpriteAnimator.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>

namespace UI::Panels {

void LoadingPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("slider", slider);
    v("loadingText", loadingText);
    v("loadingInfo", loadingInfo);
    v("loadingInfos", loadingInfos);
    v("startWaitTime", startWaitTime);
}

void LoadingPanel::Awake() {
    Game::EventManager::LevelLoaded.Subscribe(this, &LoadingPanel::OnLevelLoaded);
    if (loadingInfos.empty()) Platform::ErrorOn(*this, "loadingInfos is empty");
}

void LoadingPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    _insideShow = true;
    StartCoroutine(WaitForRemote());
    _insideShow = false;
    Node().SetActive(true);
}

void LoadingPanel::OnHidePanel(bool faded) {
    UIPanel::OnHidePanel(faded);
    Node().SetActive(false);
}

void LoadingPanel::ShowRandomTip() {
    if (loadingInfos.empty()) return;
    const int index = Platform::Random::Range(0, static_cast<int>(loadingInfos.size()));
    if (loadingInfo)
        loadingInfo->SetText(
            Platform::Services::Localization().TranslateOr(loadingInfos[static_cast<size_t>(index)]));
}

void LoadingPanel::SetProgress(float progress) {
    if (slider) slider->SetValue(progress);
    if (loadingText) loadingText->SetText(std::to_string(static_cast<int>(progress * 100.0f)) + "%");
}

namespace {

// The wait runs on the clock the player watches: a slow frame during it (the audio device
// opening, the level being built, a first draw) shows the screen just as long as a quick
// one, so its full length counts, where the game's own time would cap it at a tenth of a
// second and the wait would stretch by whatever start-up work fell into it.
float WatchedDelta() {
    return Platform::Time::UnscaledDeltaTime() * Platform::Time::TimeScale();
}

}  // namespace

void LoadingPanel::ListMenuPictures() {
    menuPictures_.clear();
    nextMenuPicture_ = 0;
    const UIManager* manager = GetComponentInParent<UIManager>();
    if (!manager) return;
    std::vector<Platform::UiImage*> images;
    std::vector<Vexlo::SpriteAnimator::SpriteAnimator*> animators;
    std::vector<const Platform::SceneNode*> panels;
    for (const UIPanel* panel : {manager->menuPanel.Get(), manager->targetShoePanel.Get()})
        if (panel) {
            panel->Node().GetComponentsInChildren<Platform::UiImage>(images, true);
            panel->Node().GetComponentsInChildren<Vexlo::SpriteAnimator::SpriteAnimator>(animators, true);
            panels.push_back(&panel->Node());
        }
    // Only what shows as the panel opens: a part switched off inside it (another tab, a
    // popup) may never open in a session, and its picture would take memory for nothing.
    const auto showsWithPanel = [&panels](const Platform::SceneNode& node) {
        for (const Platform::SceneNode* n = &node; n; n = n->Parent()) {
            if (std::find(panels.begin(), panels.end(), n) != panels.end()) return true;
            if (!n->ActiveSelf()) return false;
        }
        return false;
    };
    const auto list = [this](const Platform::Sprite* sprite) {
        const Platform::Texture* texture = sprite ? sprite->texture() : nullptr;
        if (texture && std::find(menuPictures_.begin(), menuPictures_.end(), texture) == menuPictures_.end())
            menuPictures_.push_back(texture);
    };
    for (const Platform::UiImage* image : images)
        if (showsWithPanel(image->Node())) list(image->sprite);
    // An animated image shows its clip's pictures, which it is given only once it plays.
    for (const Vexlo::SpriteAnimator::SpriteAnimator* animator : animators) {
        const Vexlo::SpriteAnimator::SpriteAnimation* clip = animator->DefaultAnimation();
        if (!animator->_playAutomatically || !clip || !showsWithPanel(animator->Node())) continue;
        for (const Platform::Sprite* frame : clip->Frames) list(frame);
    }
}

void LoadingPanel::PrepareNextMenuPicture() {
    auto* render = Platform::Engine::Current().FindSystem<Platform::RenderSystem>();
    if (nextMenuPicture_ < menuPictures_.size()) {
        if (render) render->PrepareTexture(*menuPictures_[nextMenuPicture_]);
    } else if (nextMenuPicture_ == menuPictures_.size() && render) {
        // Then the level behind this screen is drawn once under it, so that the menu's first
        // frame does not make the GL driver's code for the scene or draw its shadows anew.
        render->DrawSceneUnderCover();
    } else {
        return;
    }
    ++nextMenuPicture_;
}

Platform::Routine LoadingPanel::WaitForRemote() {
    const float passiveLoadTime = startWaitTime;
    float timePassed = 0;
    ShowRandomTip();

    while (timePassed < passiveLoadTime) {
        timePassed += WatchedDelta();
        SetProgress(timePassed * 0.5f / passiveLoadTime);
        co_await Platform::EndOfFrame{};
    }

    Game::EventManager::OnReadyForFirstLevel();
    co_await Platform::Until{[this] { return _isLevelLoaded; }};

    ShowRandomTip();
    ListMenuPictures();
    timePassed = 0;
    while (timePassed < passiveLoadTime) {
        PrepareNextMenuPicture();
        timePassed += WatchedDelta();
        SetProgress(std::clamp(timePassed * 0.5f / passiveLoadTime + 0.5f, 0.0f, 1.0f));
        co_await Platform::EndOfFrame{};
    }

    // With nothing to wait for, the whole routine runs inside the show, which itself runs
    // inside the change to Loading: opening the menu there would announce Loading -> Menu
    // to the other listeners before None -> Loading. The end of the frame comes soon enough.
    if (_insideShow) co_await Platform::EndOfFrame{};

    Game::GameManager* manager = Game::GameManager::Instance();
    if (!manager) {
        Platform::ErrorOn(*this, "no GameManager to open the menu");
        co_return;
    }
    manager->OpenMenu();
}

}  // namespace UI::Panels
