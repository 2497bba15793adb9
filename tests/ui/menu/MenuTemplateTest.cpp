// The authored menu, settings and run-money templates: they load cleanly, the menu's parts
// sit where a finger finds them on tall and wide screens, and the settings work by touch.
#include "game/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "ui/menu/BottomMenuButton.h"
#include "ui/menu/CasualMenuPanel.h"
#include "ui/menu/CurrencyPanel.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/MenuPanel.h"

#include <gmock/gmock.h>

using Platform::SceneNode;
using Platform::Vec2;
using UI::Panels::SettingsPanel;

namespace {

class MenuTemplateTest : public TestSupport::MenuFixture {};

TEST_F(MenuTemplateTest, EachTemplateLoadsUnderACanvasWithoutAnError) {
    Platform::Log::SetQuiet(false);  // what goes wrong is worth seeing in the output
    for (const char* name : {"MenuPanel", "SettingsPanel", "CurrencyPanel"}) {
        SCOPED_TRACE(name);
        Platform::Log::ClearErrors();
        SceneNode* root = Load(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), name);
        EXPECT_NE(root->GetComponent<UI::Panels::UIPanel>(), nullptr);
        EXPECT_NE(root->GetComponent<Platform::FadeGroup>(), nullptr);
        Frames(3);
        EXPECT_THAT(Platform::Log::Errors(), testing::IsEmpty());
    }
}

TEST_F(MenuTemplateTest, TheMenuHoldsWhatTheSceneWiresToIt) {
    SceneNode* menu = Load("MenuPanel");
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->GetComponent<UI::Panels::CasualMenuPanel>(), nullptr);
    SceneNode* start = Find(menu, "StartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Parent(), menu);
    EXPECT_NE(start->GetComponent<Platform::Button>(), nullptr);
    // The settings card is drawn over everything else and starts closed.
    SceneNode* settings = Find(menu, "SettingsPanel");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(menu->Child(menu->ChildCount() - 1), settings);
    EXPECT_FALSE(settings->ActiveSelf());
    auto* top = Get<UI::Panels::MenuPanel>(menu, "Top");
    EXPECT_EQ(top->settingsPanel.Get(), settings->GetComponent<SettingsPanel>());

    SceneNode* money = Load("CurrencyPanel");
    auto* panel = money->GetComponent<UI::Panels::CurrencyPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currencyController.Get(), money->GetComponent<Casual::Scripts::CurrencyController>());
    EXPECT_EQ(panel->currencyController->currencyType,
              Casual::Scripts::CurrencyController::CurrencyType::InGameCurrency);
}

// A finger finds each control at its centre, and the start area covers the middle of the
// screen around the target shoe, on a tall phone, a taller one and a tablet.
class MenuLayoutTest : public TestSupport::MenuFixture, public testing::WithParamInterface<Vec2> {
protected:
    MenuLayoutTest() : MenuFixture(GetParam()) {}
};

TEST_P(MenuLayoutTest, EveryControlIsTheTopmostThingUnderItsCentre) {
    SceneNode* menu = Load("MenuPanel");
    ASSERT_NE(menu, nullptr);
    Frames(20);
    auto& ui = Platform::UiSystem::Get();
    ui.UpdateLayout();
    SceneNode* start = Find(menu, "StartButton");
    const Vec2 screen = GetParam();
    // The target shoe sits about 700 canvas units across around the middle.
    const float unit = canvas_->GetComponent<Platform::Canvas>()->ScaleFactor();
    for (Vec2 offset : {Vec2(0), Vec2(-300, 300), Vec2(300, -300), Vec2(0, -420)}) {
        const Vec2 p = screen * 0.5f + offset * unit;
        SceneNode* hit = ui.Raycast(p);
        EXPECT_TRUE(hit == start || (hit && hit->IsChildOf(start))) << "at " << p.x << "," << p.y;
    }
    for (const char* path :
         {"Top/SettingsButton", "BottomMenu/Buttons/Shop", "BottomMenu/Buttons/Inventory",
          "BottomMenu/Buttons/Home", "BottomMenu/Buttons/Upgrade", "BottomMenu/Buttons/Event"}) {
        SceneNode* control = Find(menu, path);
        SceneNode* hit = ui.Raycast(CentreOf(control));
        EXPECT_TRUE(hit == control || (hit && hit->IsChildOf(control))) << path;
        // Nothing of it is off the screen.
        const Platform::Rect r = control->GetComponent<Platform::UiRect>()->WorldBounds();
        EXPECT_GE(r.xMin(), -0.5f) << path;
        EXPECT_LE(r.xMax(), screen.x + 0.5f) << path;
    }
    // The counters stay clear of the settings button.
    const Platform::Rect gear =
        Find(menu, "Top/SettingsButton")->GetComponent<Platform::UiRect>()->WorldBounds();
    const Platform::Rect gold =
        Find(menu, "Top/StatusBar/GoldCounter")->GetComponent<Platform::UiRect>()->WorldBounds();
    EXPECT_GT(gold.xMin(), gear.xMax());
    EXPECT_LE(Find(menu, "Top/StatusBar/GemCounter")->GetComponent<Platform::UiRect>()->WorldBounds().xMax(),
              screen.x);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest,
                         testing::Values(Vec2(1080, 1920), Vec2(1080, 2340), Vec2(768, 1024)));

TEST_F(MenuTemplateTest, TheSettingsWorkByTouch) {
    SceneNode* menu = Load("MenuPanel");
    ASSERT_NE(menu, nullptr);
    int audioChanges = 0;
    SettingsPanel::OnAudioSettingChanged.Subscribe(this, [&] { ++audioChanges; });
    Frames(2);
    auto* settings = Get<SettingsPanel>(menu, "SettingsPanel");
    Tap(Find(menu, "Top/SettingsButton"));
    ASSERT_TRUE(settings->IsShown());
    haptics_->Clear();  // the gear's own press buzz
    Frames(2);

    Tap(Find(menu, "SettingsPanel/Card/SoundRow/Toggle"));
    EXPECT_FALSE(Game::GameManager::IsAudioEnabled());
    EXPECT_EQ(audioChanges, 1);
    EXPECT_EQ(settings->audioButtonImage->sprite, settings->audioOffSprite);

    Tap(Find(menu, "SettingsPanel/Card/VibrationRow/Toggle"));
    EXPECT_FALSE(Game::GameManager::IsVibrationEnabled());
    EXPECT_TRUE(haptics_->Played().empty());
    Tap(Find(menu, "SettingsPanel/Card/VibrationRow/Toggle"));
    EXPECT_TRUE(Game::GameManager::IsVibrationEnabled());
    EXPECT_THAT(haptics_->Played(), testing::ElementsAre(Platform::HapticPattern::LightImpact));

    // The dimmed backdrop takes touches: the menu under it is out of reach while it is open.
    int starts = 0;
    Get<Platform::Button>(menu, "StartButton")->onClick.Subscribe(this, [&] { ++starts; });
    Tap(Find(menu, "StartButton"));
    Tap(Find(menu, "SettingsPanel/Card/Close"));
    EXPECT_FALSE(settings->IsShown());
    EXPECT_EQ(starts, 0);
    Tap(CentreOf(Find(menu, "StartButton")));
    EXPECT_EQ(starts, 1);
}

}  // namespace
