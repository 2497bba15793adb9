/*
 * Gives menu tests a canvas to load UI templates into, and the helpers to look up nodes and press
 * them. The constructor installs the fake services and sets the screen size before it creates the
 * canvas, which Load needs as the parent of each copy. Find and Get then work from the node Load
 * returns, and the tap helpers turn a node into a screen point and send a pointer down and up
 * there. The click and audio-setting events are static, shared by the tests of one process, so
 * they are cleared at both ends of each test.
 */
#pragma once
// The menu's templates as the game loads them: under a canvas of a chosen screen size, in
// an engine with a fresh store and recording services. Taps go through the UI's pointer
// events, at the centre of what is tapped.
#include "platform/core/AssetCache.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneNode.h"
#include "platform/services/FakeLocalizationService.h"
#include "platform/services/FakeWebBrowser.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/ExtensionMethod.h"
#include "ui/settings/SettingsPanel.h"

#include <memory>
#include <string>

namespace TestSupport {

class MenuFixture : public GameFixture {
protected:
    explicit MenuFixture(Platform::Vec2 screen = {1080, 1920}) {
        ClearStaticEvents();
        auto browser = std::make_unique<Platform::FakeWebBrowser>();
        // The raw pointer is taken before the move, because Services owns the fake afterwards. It
        // stays usable only as long as Services keeps this browser.
        browser_ = browser.get();
        Platform::Services::SetBrowser(std::move(browser));
        auto localization = std::make_unique<Platform::FakeLocalizationService>();
        localization_ = localization.get();
        Platform::Services::SetLocalization(std::move(localization));
        Platform::UiSystem::Get().SetScreenSize(screen);
        canvas_ = Node("UICanvas");
        canvas_->AddComponent<Platform::Canvas>();
    }
    ~MenuFixture() override { ClearStaticEvents(); }

    static void ClearStaticEvents() {
        UI::Panels::ExtensionMethod::OnButtonClicked.Clear();
        UI::Panels::SettingsPanel::OnAudioSettingChanged.Clear();
    }

    // A copy of templates/ui/<name> under the canvas, awake.
    Platform::SceneNode* Load(const std::string& name) {
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/ui/" + name);
        if (!tpl || !tpl->Root()) {
            ADD_FAILURE() << "template " << name << " does not load";
            return nullptr;
        }
        return Platform::Instantiate(*tpl, canvas_);
    }

    static Platform::SceneNode* Find(Platform::SceneNode* root, const std::string& path) {
        Platform::SceneNode* n = root ? root->Find(path) : nullptr;
        // EXPECT records the failure and goes on, so a null can come back. Get passes it along as
        // null, and callers that go on to use the result should stop on it with ASSERT.
        EXPECT_NE(n, nullptr) << "no " << path;
        return n;
    }
    template <class T>
    static T* Get(Platform::SceneNode* root, const std::string& path) {
        Platform::SceneNode* n = Find(root, path);
        T* c = n ? n->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path << " lacks the component";
        return c;
    }

    static Platform::Vec2 CentreOf(Platform::SceneNode* n) {
        // The bounds come from the last layout pass, so one is run first. The node must not be
        // null and must carry a UiRect.
        Platform::UiSystem::Get().UpdateLayout();
        return n->GetComponent<Platform::UiRect>()->WorldBounds().Center();
    }
    static void Tap(Platform::Vec2 screenPoint) {
        Platform::UiSystem::Get().PointerDown(0, screenPoint);
        Platform::UiSystem::Get().PointerUp(0, screenPoint);
    }
    static void Tap(Platform::SceneNode* n) { Tap(CentreOf(n)); }

    Platform::SceneNode* canvas_ = nullptr;
    Platform::FakeWebBrowser* browser_ = nullptr;
    Platform::FakeLocalizationService* localization_ = nullptr;
};

}  // namespace TestSupport
