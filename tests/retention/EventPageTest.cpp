// The event page in the real game scene, reached and used the way a player does: fingers on
// the page bar, the cards, the claim and spin buttons, and runs won by the built-in player.
// Gold and gems arrive in the menu's counters, and each panel and the wheel mid-spin are
// saved under the build folder's screenshots/ (for a person to look at) on a tall phone, a
// smaller one and a 3:4 tablet, each in another language.
#include "app/AutoPlayer.h"
#include "economy/CurrencyController.h"
#include "game/EventManager.h"
#include "game/GameManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/render/GlTestWindow.h"
#include "platform/services/Services.h"
#include "platform/services/TableLocalizationService.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "retention/DailyMissionsController.h"
#include "retention/WheelController.h"
#include "support/GameFixture.h"
#include "support/ImageChecks.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using Game::GameManager;
using Game::GameState;
using Platform::SceneNode;
using Platform::Vec2i;

namespace {

struct Screen {
    Vec2i size;
    const char* language;
};
// Test names read "540x960 en" instead of the bytes of the struct.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.size.x << "x" << screen.size.y << " " << screen.language;
}

class EventPageTest : public TestSupport::GameFixture, public testing::WithParamInterface<Screen> {
protected:
    EventPageTest() : window_(GetParam().size.x, GetParam().size.y) {
        Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
        Platform::Screen::SetSize(GetParam().size.x, GetParam().size.y);
        auto tables = std::make_unique<Platform::TableLocalizationService>();
        tables->SetLanguage(GetParam().language);
        Platform::Services::SetLocalization(std::move(tables));
    }
    static std::string Translated(const char* phrase) {
        return Platform::Services::Localization().TranslateOr(phrase);
    }
    std::string TextOf(const std::string& path) const {
        SceneNode* n = At(path);
        auto* label = n ? n->GetComponent<Platform::TextLabel>() : nullptr;
        return label ? label->Text() : "<no label>";
    }
    ~EventPageTest() override { Platform::Screen::Reset(); }

    void StartGame() {
        player_ = std::make_unique<App::AutoPlayer>(engine_);
        player_->leaveWithoutButtons = false;
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
        for (int frame = 0; frame < 5 * 60 && State() != GameState::Menu; ++frame) Frames(1);
        ASSERT_EQ(State(), GameState::Menu);
        Frames(20);
        menu_ = engine_.MainScene().Find("/UICanvas/MenuPanel");
        ASSERT_NE(menu_, nullptr);
    }
    static GameState State() { return GameManager::Instance()->CurrentGameState(); }
    SceneNode* At(const std::string& path) const {
        SceneNode* n = menu_ ? menu_->Find(path) : nullptr;
        EXPECT_NE(n, nullptr) << "no " << path;
        return n;
    }
    void Tap(const std::string& path) {
        SceneNode* node = At(path);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is not on screen";
        auto& ui = engine_.GetSystem<Platform::UiSystem>();
        ui.UpdateLayout();
        const Platform::Vec2 at = node->GetComponent<Platform::UiRect>()->WorldBounds().Center();
        ui.PointerDown(3, at);
        ui.PointerUp(3, at);
    }
    float Shown(const char* counter) const {
        return menu_->Find(std::string("Top/StatusBar/") + counter)
            ->GetComponent<Casual::Scripts::CurrencyController>()
            ->GetCurrentAmount();
    }
    void Shoot(const std::string& what) {
        window_.Attach(engine_);
        const Platform::Image image = window_.Frame(engine_);
        window_.Detach(engine_);
        const std::string name = what + "_" + std::to_string(GetParam().size.x) + "x" +
                                 std::to_string(GetParam().size.y) + "_" + GetParam().language;
        const std::string path = TestSupport::GlTestWindow::Save(image, name);
        EXPECT_GT(TestSupport::ColourCount(image), 24u) << what << " looks blank: " << path;
    }

    // The amount on the slice display nearest the wheel's pointer.
    std::string GiftUnderThePointer() {
        engine_.GetSystem<Platform::UiSystem>().UpdateLayout();
        const Platform::Vec2 tip = At("EventPage/WheelPanel/Sheet/Wheel/Pointer")
                                       ->GetComponent<Platform::UiRect>()
                                       ->WorldBounds()
                                       .Center();
        std::string nearest;
        float best = 1e9f;
        for (int i = 1; i <= 8; ++i) {
            const std::string gift = "EventPage/WheelPanel/Sheet/Wheel/Pin/Gift" + std::to_string(i);
            const float d =
                glm::length(At(gift)->GetComponent<Platform::UiRect>()->WorldBounds().Center() - tip);
            if (d < best) {
                best = d;
                nearest = TextOf(gift + "/Amount");
            }
        }
        return nearest;
    }
    // The built-in player plays from the menu until it has won a run and is back in the menu.
    void WinARun() {
        size_t won = 0;
        for (int frame = 0; frame < 240 * 60; ++frame) {
            won = 0;
            for (const App::RunResult& r : player_->Results()) won += r.success ? 1 : 0;
            if (won > 0 && State() == GameState::Menu) break;
            player_->BeforeFrame();
            engine_.Step(1.0f / 60.0f);
        }
        ASSERT_GT(won, 0u) << "no run won";
        ASSERT_EQ(State(), GameState::Menu);
        Frames(60);
    }

    TestSupport::GlTestWindow window_;
    std::unique_ptr<App::AutoPlayer> player_;
    SceneNode* menu_ = nullptr;
};

TEST_P(EventPageTest, TheLoginRewardTheWheelAndAMissionWonInARunPayIntoTheCounters) {
    SR_REQUIRE_GL(window_);
    // A reminder that subscribes when the scene wakes still hears of the next login reward.
    std::vector<Platform::Vec3> loginReminders;
    Game::EventManager::LoginRewardWhen.Subscribe(
        &loginReminders, [&](Platform::Vec3 when) { loginReminders.push_back(when); });
    StartGame();
    ASSERT_FALSE(loginReminders.empty());
    EXPECT_EQ(loginReminders.front(), Platform::Vec3(24, 0, 0)) << "a new player's first day";
    EXPECT_TRUE(At("BottomMenu/Buttons/Event/Badge")->ActiveSelf()) << "the first login reward waits";
    Tap("BottomMenu/Buttons/Event");
    Frames(40);
    EXPECT_EQ(TextOf("EventPage/Cards/Login/Pill/Status"), Translated("Ready"));
    EXPECT_EQ(TextOf("EventPage/Cards/Wheel/Pill/Status"), Translated("Free"));
    EXPECT_EQ(TextOf("EventPage/Cards/Missions/Pill/Status"), "20h 0m") << "the fake clock stands still";
    Shoot("event_page");

    // The login ladder: the first step pays 50 gold, flying into the counter.
    Tap("EventPage/Cards/Login");
    Frames(10);
    Shoot("event_login");
    Tap("EventPage/LoginPanel/Sheet/Claim");
    Frames(3 * 60);
    EXPECT_FLOAT_EQ(Shown("GoldCounter"), 50);
    EXPECT_FALSE(At("EventPage/LoginPanel/Sheet/Claim")->ActiveSelf());
    EXPECT_TRUE(At("EventPage/LoginPanel/Sheet/Timer")->ActiveSelf());
    Shoot("event_login_claimed");
    Tap("EventPage/LoginPanel/Sheet/Close");

    // The wheel: a free spin, pictured mid-turn, pays its slice in gold or gems.
    Tap("EventPage/Cards/Wheel");
    Frames(10);
    EXPECT_EQ(TextOf("EventPage/WheelPanel/Sheet/Spin/Free/Label"), Translated("Free"));
    Shoot("event_wheel");
    Tap("EventPage/WheelPanel/Sheet/Spin");
    Frames(90);
    Shoot("event_wheel_spinning");
    auto* wheel = At("EventPage/WheelPanel")->GetComponent<Game::WheelController>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->IsSpinning());
    Frames(7 * 60);
    // What arrives is the slice the pointer shows.
    const std::string under = GiftUnderThePointer();
    const bool inGems = Shown("GemCounter") > 0;
    const float won = inGems ? Shown("GemCounter") : Shown("GoldCounter") - 50;
    EXPECT_GT(won, 0) << "the gift arrived";
    EXPECT_EQ(std::to_string(static_cast<int>(won)), under) << (inGems ? "gems" : "gold");
    // In its cool-down a spin costs gems; with fewer than the price it is refused.
    if (Shown("GemCounter") < static_cast<float>(wheel->wheelData->paidSpinPrice)) {
        const float gems = Shown("GemCounter");
        Tap("EventPage/WheelPanel/Sheet/Spin");
        Frames(5);
        EXPECT_FALSE(wheel->IsSpinning());
        EXPECT_TRUE(At("EventPage/WheelPanel/Sheet/Message")->ActiveSelf());
        EXPECT_EQ(TextOf("EventPage/WheelPanel/Sheet/Message/Text"), Translated("Not enough gems"));
        Shoot("event_wheel_refused");
        EXPECT_FLOAT_EQ(Shown("GemCounter"), gems);
    }
    Tap("EventPage/WheelPanel/Sheet/Close");
    Frames(70);
    // The ladder and the wheel wait now; only a mission filled by the gold gained can.
    auto* missions = Platform::AssetCache::Load<Game::DailyMissionsData>("data/DailyMissionsData");
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(At("BottomMenu/Buttons/Event/Badge")->ActiveSelf(),
              Game::DailyMissionsController::HasRewardReady(*missions));

    // A won run completes the first mission; its claim pays 50 gold.
    Tap("BottomMenu/Buttons/Home");
    Frames(40);
    WinARun();
    EXPECT_TRUE(At("BottomMenu/Buttons/Event/Badge")->ActiveSelf()) << "a mission waits";
    Tap("BottomMenu/Buttons/Event");
    Frames(40);
    Tap("EventPage/Cards/Missions");
    Frames(10);
    Shoot("event_missions");
    const float gold = Shown("GoldCounter");
    Tap("EventPage/MissionsPanel/Sheet/Rows/Mission1/Row/Claim");
    Frames(3 * 60);
    EXPECT_FLOAT_EQ(Shown("GoldCounter"), gold + 50);
    EXPECT_FALSE(At("EventPage/MissionsPanel/Sheet/Rows/Mission1/Row/Claim")->ActiveSelf());
    EXPECT_TRUE(At("EventPage/MissionsPanel/Sheet/Rows/Mission1/Row/Claimed")
                    ->GetComponent<Platform::UiImage>()
                    ->Enabled());
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Screens, EventPageTest,
                         testing::Values(Screen{Vec2i(540, 960), "en"}, Screen{Vec2i(360, 640), "de"},
                                         Screen{Vec2i(768, 1024), "es"}));

}  // namespace
