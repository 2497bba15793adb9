// The menu's pages in the real game scene, reached the way a player reaches them: fingers
// on the page bar's own buttons and on the shop's cards. Each page is drawn and saved under
// the build folder's screenshots/ (for a person to look at) on a tall phone, a smaller one
// and a 3:4 tablet.
#include "economy/CurrencyController.h"
#include "economy/ShoeStyleSave.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/PlayerController.h"
#include "levels/LevelController.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/render/GlTestWindow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Services.h"
#include "platform/services/TableLocalizationService.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "support/ImageChecks.h"
#include "ui/menu/BottomMenuController.h"
#include "ui/menu/CollectionRecords.h"
#include "ui/menu/InventoryPanel.h"
#include "ui/menu/ShopPanel.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using Casual::Scripts::ShoeStyleSave;
using Game::GameManager;
using Game::GameState;
using Platform::SceneNode;
using Platform::Vec2i;
using UI::Panels::ShopItem;

namespace {

// Plays the real scene with a window to draw it in. A test calls StartGame first; the lookups by
// path start from the menu_ it fills, and the taps go through those lookups.
class MenuPagesTest : public TestSupport::GameFixture {
protected:
    explicit MenuPagesTest(Vec2i screen = {540, 960}) : screen_(screen), window_(screen.x, screen.y) {
        // The asset root must be set before StartGame, which loads the scene from it.
        Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
        Platform::Screen::SetSize(screen.x, screen.y);
    }
    // The screen size is global, so it is put back for the tests that run afterwards.
    ~MenuPagesTest() override { Platform::Screen::Reset(); }

    // The game as it starts, with `gold` in the store, up to its menu.
    void StartGame(float gold) {
        // Stored before the scene loads, so the game finds the amount as if an earlier session had
        // saved it.
        Platform::PrefStore::Current().SetFloat(Casual::Scripts::CurrencySaveController::Gold, gold);
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
        // Gives the game up to 300 frames, five seconds, to reach its menu, and stops at the first
        // frame that is there.
        for (int frame = 0; frame < 5 * 60 && State() != GameState::Menu; ++frame) Frames(1);
        ASSERT_EQ(State(), GameState::Menu);
        Frames(20);
        menu_ = engine_.MainScene().Find("/UICanvas/MenuPanel");
        ASSERT_NE(menu_, nullptr);
    }
    GameState State() const { return GameManager::Instance()->CurrentGameState(); }
    SceneNode* At(const std::string& path) const {
        SceneNode* n = menu_ ? menu_->Find(path) : nullptr;
        EXPECT_NE(n, nullptr) << "no " << path;
        return n;
    }
    // Returns null in two cases: a missing node, which At has already reported, and a missing
    // component, which is not reported here. Callers that go on to use the result have to check
    // it.
    template <class T>
    T* Get(const std::string& path) const {
        SceneNode* n = At(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // A finger down and up at the centre of `node`, through the UI's pointer events.
    void Tap(SceneNode* node) {
        ASSERT_NE(node, nullptr);
        auto& ui = engine_.GetSystem<Platform::UiSystem>();
        // The node may have moved since the last layout pass, by a slide or a scroll, and its
        // centre would then be out of date.
        ui.UpdateLayout();
        const Platform::Vec2 at = node->GetComponent<Platform::UiRect>()->WorldBounds().Center();
        // The down and the up share a pointer id and a point, so the UI sees one finger that does
        // not move: a tap and not a drag.
        ui.PointerDown(3, at);
        ui.PointerUp(3, at);
    }
    void TapBar(const char* button) { Tap(At(std::string("BottomMenu/Buttons/") + button)); }
    // The amount on the counter, while StoredGold reads the saved one. The purchase test compares
    // both, so a change that reaches only one of them is caught.
    float ShownGold() const {
        return Get<Casual::Scripts::CurrencyController>("Top/StatusBar/GoldCounter")->GetCurrentAmount();
    }
    static float StoredGold() {
        // The tests expect no negative amount, so the fallback of -1 cannot pass for a stored one.
        return Platform::PrefStore::Current().GetFloat(Casual::Scripts::CurrencySaveController::Gold, -1);
    }
    // The window is attached for this one frame only, and the rest of the test runs without it.
    // The size goes into the name, so page_shop on the first screen becomes page_shop_540x960 and
    // the other screens do not overwrite it. A picture with 24 colours or fewer counts as blank.
    std::string Shoot(const std::string& what) {
        window_.Attach(engine_);
        const Platform::Image image = window_.Frame(engine_);
        window_.Detach(engine_);
        const std::string name = what + "_" + std::to_string(screen_.x) + "x" + std::to_string(screen_.y);
        const std::string path = TestSupport::GlTestWindow::Save(image, name);
        EXPECT_GT(TestSupport::ColourCount(image), 24u) << what << " looks blank: " << path;
        return path;
    }
    // The shoe of the level built now, and one of its parts.
    SceneNode* ShoePart(const char* part) const {
        // Starts from the level controller each time, so it finds the shoe that is built at the
        // moment of the call.
        auto* levels = GameManager::Instance()->gameplayController->levelController.Get();
        SceneNode* player = levels && levels->playerController ? &levels->playerController->Node() : nullptr;
        SceneNode* n = player ? player->Find(std::string("Body/Shoe/Base/") + part) : nullptr;
        EXPECT_NE(n, nullptr) << "no shoe part " << part;
        return n;
    }
    // When the part, its renderer or its material is missing, the answer is a colour with negative
    // parts, which no style uses. The comparison in the test then fails, and no null is followed.
    Platform::ColorRGBA PartColour(const char* part) const {
        SceneNode* n = ShoePart(part);
        auto* renderer = n ? n->GetComponent<Platform::MeshRenderer>() : nullptr;
        return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->color()
                                                      : Platform::ColorRGBA(-1);
    }

    Vec2i screen_;
    TestSupport::GlTestWindow window_;
    SceneNode* menu_ = nullptr;
};

class MenuPagesOnScreensTest : public MenuPagesTest, public testing::WithParamInterface<Vec2i> {
protected:
    // GetParam is static, so it can be called here although the base that provides it is built
    // only after MenuPagesTest.
    MenuPagesOnScreensTest() : MenuPagesTest(GetParam()) {}
};

TEST_P(MenuPagesOnScreensTest, EveryBarButtonBringsItsPageInAndTheMenuButtonBringsTheMainPageBack) {
    SR_REQUIRE_GL(window_);
    StartGame(500);
    // All five pages are checked after each switch, not just the two involved, so a page left over
    // from an earlier row is noticed.
    const char* const pages[] = {"MainMenu", "ShopPage", "InventoryPage", "UpgradePage", "EventPage"};
    struct Row {
        const char* button;
        const char* page;
    };
    // Right, further right, back left past one, and home: both slide directions.
    const Row rows[] = {{"Shop", "ShopPage"},           {"Event", "EventPage"}, {"Upgrade", "UpgradePage"},
                        {"Inventory", "InventoryPage"}, {"Home", "MainMenu"},   {"Upgrade", "UpgradePage"},
                        {"Inventory", "InventoryPage"}, {"Shop", "ShopPage"}};
    auto& ui = engine_.GetSystem<Platform::UiSystem>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        TapBar(row.button);
        Frames(3);
        // Mid-slide: the new page is on its way in, not yet in place.
        auto* incoming = Get<UI::Panels::UIPanel>(row.page);
        ASSERT_NE(incoming, nullptr);
        EXPECT_TRUE(incoming->IsShown());
        // The new page may come from either side depending on the row, so only the distance from
        // its place is checked.
        EXPECT_GT(std::abs(incoming->GetComponent<Platform::UiRect>()->AnchoredPosition().x), 1.0f);
        Frames(30);
        for (const char* page : pages) {
            auto* panel = Get<UI::Panels::UIPanel>(page);
            ASSERT_NE(panel, nullptr) << page;
            // True for one page in each row, so the checks below ask for that page to be shown and
            // active and for the other four to be neither.
            const bool expected = std::string(page) == row.page;
            EXPECT_EQ(panel->IsShown(), expected) << page;
            EXPECT_EQ(panel->Node().ActiveSelf(), expected) << page;
            if (expected) {
                EXPECT_NEAR(panel->GetComponent<Platform::UiRect>()->AnchoredPosition().x, 0, 0.01f) << page;
            }
        }
        EXPECT_EQ(Get<UI::Panels::BottomMenuController>("BottomMenu")->ActivePanel(),
                  Get<UI::Panels::UIPanel>(row.page));
        // Away from the main page its start area takes no taps: the page covers it.
        ui.UpdateLayout();
        // Aims at the middle of the screen, for example (270, 480) on the 540 by 960 one. On the
        // main page the start area must take the hit there; on the other pages something else
        // must, or nothing.
        SceneNode* hit = ui.Raycast(Platform::Vec2(screen_) * 0.5f);
        SceneNode* start = At("StartButton");
        // The ray may stop at a child of the start area, such as its pill, so anything below the
        // start node counts as the start area.
        const bool onStart = hit == start || (hit && hit->IsChildOf(start));
        EXPECT_EQ(onStart, std::string(row.page) == "MainMenu");
    }
    // Still in the menu after all those taps on the bar: none of them reached the start area and
    // began a run.
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();

    // One picture of each page, reached from the bar. Nothing of a page lies under the
    // status bar, the settings button or the page bar, and the shop's message has a band of
    // its own below the grid.
    const std::pair<const char*, const char*> apart[] = {
        {"ShopPage/Title", "Top/StatusBar"},
        {"ShopPage/Title", "Top/SettingsButton"},
        {"ShopPage/Scroll", "ShopPage/Title"},
        {"ShopPage/Scroll", "BottomMenu"},
        {"ShopPage/Message", "ShopPage/Scroll"},
        {"ShopPage/Message", "BottomMenu"},
        {"InventoryPage/Title", "Top/StatusBar"},
        {"InventoryPage/Title", "Top/SettingsButton"},
        {"InventoryPage/Count", "InventoryPage/Scroll"},
        {"InventoryPage/Count", "Top/StatusBar"},
        {"InventoryPage/Scroll", "BottomMenu"},
        {"EventPage/Cards", "EventPage/Title"},
        {"EventPage/Cards", "BottomMenu"},
        {"EventPage/Title", "Top/StatusBar"},
    };
    // The rows above end on the shop, so the first tap here presses the button of the page that is
    // already open, which must leave that page in place for its picture.
    for (const auto& [button, page, name] :
         {std::tuple{"Shop", "ShopPage", "page_shop"},
          std::tuple{"Inventory", "InventoryPage", "page_inventory"},
          std::tuple{"Event", "EventPage", "page_event"}, std::tuple{"Home", "MainMenu", "page_main"}}) {
        TapBar(button);
        Frames(40);
        Shoot(name);
        ui.UpdateLayout();
        for (const auto& [a, b] : apart) {
            // Searching backwards from index 0 can match only at the very start, so this keeps the
            // pairs whose first node lies on the page now open. No pair begins with MainMenu, so
            // the main page is pictured without these checks.
            if (std::string(a).rfind(page, 0) != 0) continue;
            const Platform::Rect ra = At(a)->GetComponent<Platform::UiRect>()->WorldBounds();
            const Platform::Rect rb = At(b)->GetComponent<Platform::UiRect>()->WorldBounds();
            // Two rectangles overlap only if they do so on both axes. Half a unit of slack lets
            // edges touch: if one ends at x = 100 and the other begins at 99.6, they count as
            // apart, while a beginning at 99.4 counts as an overlap on that axis.
            const bool overlap = ra.xMin() < rb.xMax() - 0.5f && rb.xMin() < ra.xMax() - 0.5f &&
                                 ra.yMin() < rb.yMax() - 0.5f && rb.yMin() < ra.yMax() - 0.5f;
            EXPECT_FALSE(overlap) << a << " overlaps " << b;
            EXPECT_GE(ra.xMin(), -0.5f) << a << " reaches off the screen";
            EXPECT_LE(ra.xMax(), static_cast<float>(screen_.x) + 0.5f) << a << " reaches off the screen";
        }
    }
}

// The first two screens have the same 9:16 shape and differ only in size, while 768 by 1024 is 3:4
// and changes the proportions the layout has to cope with.
INSTANTIATE_TEST_SUITE_P(Screens, MenuPagesOnScreensTest,
                         testing::Values(Vec2i(540, 960), Vec2i(360, 640), Vec2i(768, 1024)));

TEST_F(MenuPagesTest, AStyleIsBoughtWithEnoughGoldAndRefusedWithoutLeavingTheGoldAsItWas) {
    SR_REQUIRE_GL(window_);
    StartGame(400);
    TapBar("Shop");
    Frames(30);
    auto* shop = Get<UI::Panels::ShopPanel>("ShopPage");
    ASSERT_NE(shop, nullptr);
    ASSERT_GE(shop->Items().size(), 8u);
    ASSERT_NE(shop->catalog, nullptr);
    // The shop's items follow the order of this list, and the loop below relies on it to name a
    // failing item by its index.
    const auto& styles = shop->catalog->styles;
    const auto* sunny = shop->catalog->Find("sunny");
    const auto* golden = shop->catalog->Find("gold");
    ASSERT_TRUE(sunny && golden);
    ASSERT_LE(sunny->price, 400);
    // The test needs a catalogue in which 400 buys the first style but the rest does not buy the
    // second. If sunny cost 150, 250 would be left and gold would have to cost more than that.
    // With other prices the test stops here and does not blame the shop.
    ASSERT_GT(golden->price, 400 - sunny->price);

    // The first style is worn from the start, the others are for sale.
    EXPECT_EQ(shop->Items().front()->CurrentState(), ShopItem::State::Worn);
    for (size_t i = 1; i < shop->Items().size(); ++i)
        EXPECT_EQ(shop->Items()[i]->CurrentState(), ShopItem::State::ForSale) << styles[i].id;

    // One tap both buys the style and puts it on, as the checks on ownership, selection and state
    // below expect.
    Tap(At("ShopPage/Scroll/Content/Style_sunny"));
    Frames(2);
    EXPECT_EQ(ShownGold(), 400.0f - static_cast<float>(sunny->price));
    EXPECT_EQ(StoredGold(), 400.0f - static_cast<float>(sunny->price));
    EXPECT_TRUE(ShoeStyleSave::IsOwned(*shop->catalog, "sunny"));
    EXPECT_EQ(ShoeStyleSave::Selected(*shop->catalog), sunny);
    EXPECT_EQ(Get<ShopItem>("ShopPage/Scroll/Content/Style_sunny")->CurrentState(), ShopItem::State::Worn);
    // The style worn before becomes Owned and does not go back on sale; the last part of this test
    // relies on that.
    EXPECT_EQ(shop->Items().front()->CurrentState(), ShopItem::State::Owned);
    EXPECT_FALSE(At("ShopPage/Message")->ActiveSelf());

    // Too dear now: refused, told, nothing taken or given.
    const float left = ShownGold();
    Platform::ScrollView* scroll = Get<Platform::ScrollView>("ShopPage/Scroll");
    ASSERT_NE(scroll, nullptr);
    // The tap goes to the card's place on the screen, so the card has to be scrolled into view
    // before it can be hit.
    scroll->SetVerticalNormalizedPosition(0);  // the dearest styles are at the bottom
    Frames(2);
    Tap(At("ShopPage/Scroll/Content/Style_gold"));
    Frames(2);
    EXPECT_EQ(ShownGold(), left);
    EXPECT_EQ(StoredGold(), left);
    EXPECT_FALSE(ShoeStyleSave::IsOwned(*shop->catalog, "gold"));
    EXPECT_EQ(ShoeStyleSave::Selected(*shop->catalog), sunny);
    EXPECT_TRUE(At("ShopPage/Message")->ActiveInHierarchy());
    EXPECT_EQ(Get<Platform::TextLabel>("ShopPage/Message/Pill/Text")->text, "Not enough gold");
    Shoot("page_shop_refused");
    // Waits for the message's whole time at 60 frames a second and 5 frames more; a message of 2
    // seconds would make 125 frames.
    Frames(static_cast<int>(UI::Panels::ShopPanel::kMessageSeconds * 60) + 5);
    EXPECT_FALSE(At("ShopPage/Message")->ActiveSelf());

    // An owned style is worn again for free.
    scroll->SetVerticalNormalizedPosition(1);
    Frames(2);
    Tap(&shop->Items().front()->Node());
    Frames(2);
    EXPECT_EQ(ShownGold(), left);
    // Selected returns a pointer into the catalogue's own list, so comparing addresses is enough
    // to identify the style.
    EXPECT_EQ(ShoeStyleSave::Selected(*shop->catalog), &styles.front());
}

TEST_F(MenuPagesTest, TheBoughtStyleIsWornOnTheTrackAfterARestartAndLeavesTheColourToTheGates) {
    // What an earlier session left in the store: the style bought and chosen.
    ShoeStyleSave::SetOwned("ocean");
    // Owning a style and wearing it are stored apart, so both entries are written, and before
    // StartGame, since the game is to find them as it starts.
    Platform::PrefStore::Current().SetString(ShoeStyleSave::SelectedKey, "ocean");
    SR_REQUIRE_GL(window_);
    // With no gold at all the style cannot come from a purchase in this session, only from the
    // store.
    StartGame(0);
    auto* shop = Get<UI::Panels::ShopPanel>("ShopPage");
    ASSERT_TRUE(shop && shop->catalog);
    const auto* ocean = shop->catalog->Find("ocean");
    ASSERT_NE(ocean, nullptr);

    auto* start = Get<Platform::Button>("StartButton");
    ASSERT_NE(start, nullptr);
    // Goes through the pointer events like a player's finger, so the start area must be reachable
    // and not only present.
    Tap(&start->Node());
    for (int frame = 0; frame < 3 * 60 && State() != GameState::Gameplay; ++frame) Frames(1);
    ASSERT_EQ(State(), GameState::Gameplay);
    Frames(60);
    Shoot("track_in_style");
    // The three parts are read from the shoe built on the track, not from the catalogue or the
    // shop, so they show that the saved choice reached the run.
    EXPECT_EQ(PartColour("Sole"), ocean->soleColor);
    EXPECT_EQ(PartColour("Laces"), ocean->lacesColor);
    EXPECT_EQ(PartColour("Trim"), ocean->trimColor);
    // The upper still shows the shared material the gates compare by identity.
    auto* upper = ShoePart("Upper")->GetComponent<Platform::MeshRenderer>();
    // Compares pointers, not colours: a copy of the material in the same colour would fail here,
    // as it would no longer match for the gates.
    EXPECT_EQ(upper->sharedMaterial(), Platform::AssetCache::Load<Platform::Material>("materials/shoe_base"));
    // The shared part materials are left alone for every other shoe.
    EXPECT_EQ(Platform::AssetCache::Load<Platform::Material>("materials/shoe_sole")->color(),
              Platform::ColorRGBA(1));
}

TEST_F(MenuPagesTest, TheCollectionShowsWonShoesWithTheirBestMatchAndTheRestAsSilhouettes) {
    SR_REQUIRE_GL(window_);
    StartGame(0);
    auto* levels = GameManager::Instance()->gameplayController->levelController.Get();
    ASSERT_NE(levels, nullptr);
    // One level is won below, so there must be others left to appear as silhouettes.
    ASSERT_GE(levels->OrderedLevelData().size(), 3u);
    // Kept from before the run, so the later checks do not depend on which level is active once
    // the menu is back.
    const int first = levels->activeLevelData->levelID;

    // A run won with three verdicts of four.
    auto* start = Get<Platform::Button>("StartButton");
    Tap(&start->Node());
    for (int frame = 0; frame < 3 * 60 && State() != GameState::Gameplay; ++frame) Frames(1);
    ASSERT_EQ(State(), GameState::Gameplay);
    // The verdicts are raised directly, without steering through gates. Each adds a quarter, so
    // three good ones of four end at 75, which is the figure the record must hold after the win.
    Game::EventManager::OnUpdateComparisonPanel(25, true, "Front");
    Game::EventManager::OnUpdateComparisonPanel(50, true, "Side");
    Game::EventManager::OnUpdateComparisonPanel(75, true, "Color");
    GameManager::Instance()->gameplayController->FinishGameplay(true);
    Frames(5);
    EXPECT_TRUE(UI::Panels::CollectionRecords::IsWon(first));
    EXPECT_EQ(UI::Panels::CollectionRecords::BestMatch(first), 75);
    // A worse win later keeps the best.
    UI::Panels::CollectionRecords::RecordWin(first, 50);
    EXPECT_EQ(UI::Panels::CollectionRecords::BestMatch(first), 75);

    GameManager::Instance()->ReturnMenu();
    for (int frame = 0; frame < 3 * 60 && State() != GameState::Menu; ++frame) Frames(1);
    ASSERT_EQ(State(), GameState::Menu);
    Frames(20);
    TapBar("Inventory");
    Frames(30);
    auto* inventory = Get<UI::Panels::InventoryPanel>("InventoryPage");
    ASSERT_NE(inventory, nullptr);
    // One item for each level and in the same order, which lets the loop pair them by index.
    ASSERT_EQ(inventory->Items().size(), levels->OrderedLevelData().size());
    for (size_t i = 0; i < inventory->Items().size(); ++i) {
        const auto* level = levels->OrderedLevelData()[i];
        UI::Panels::CollectionItem* item = inventory->Items()[i].Get();
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(level->levelID);
        EXPECT_EQ(item->ShowsWon(), level->levelID == first);
        // The picture is the same whether the shoe is won or not; only its colour and the text
        // tell the two apart. That is why the red part must be below one half for the others.
        EXPECT_EQ(item->picture->sprite, level->targetShoeSprite);
        EXPECT_EQ(item->matchText->text, level->levelID == first ? "Best 75%" : "?");
        if (level->levelID != first) {
            EXPECT_LT(item->picture->color.r, 0.5f) << "a silhouette";
        }
    }
    // The count is the number of won shoes out of all levels; with 12 levels it would read 1 / 12.
    EXPECT_EQ(Get<Platform::TextLabel>("InventoryPage/Count")->text,
              "1 / " + std::to_string(levels->OrderedLevelData().size()));
    Shoot("page_inventory_one_won");
}

TEST_F(MenuPagesTest, ThePagesSpeakThePlayersLanguageAndFollowAChangeWhileOpen) {
    // Replaces the localization service before the scene loads, so that the labels come up in
    // German from the start. The raw pointer is kept because Services takes the ownership and the
    // test still has to switch languages.
    auto tables = std::make_unique<Platform::TableLocalizationService>();
    Platform::TableLocalizationService* localization = tables.get();
    Platform::Services::SetLocalization(std::move(tables));
    ASSERT_TRUE(localization->SetLanguage("de"));
    StartGame(0);
    auto* shop = Get<UI::Panels::ShopPanel>("ShopPage");
    ASSERT_TRUE(shop && shop->catalog);

    TapBar("Shop");
    Frames(30);
    ShopItem* first = shop->Items().front().Get();
    EXPECT_EQ(first->nameText->text, "Klassisch");
    EXPECT_EQ(first->stateText->text, "Angezogen");
    // The store holds no gold, so any style with a price is refused, and the message is put
    // together in the language of that moment.
    Tap(At("ShopPage/Scroll/Content/Style_mint"));
    Frames(1);
    EXPECT_EQ(Get<Platform::TextLabel>("ShopPage/Message/Pill/Text")->text, "Nicht genug Gold");
    EXPECT_EQ(Get<Platform::TextLabel>("ShopPage/Title")->text, "Shop");

    // The settings open over any page: a change shows at once.
    ASSERT_TRUE(localization->SetLanguage("es"));
    // One frame is enough for the change to arrive. The page is not closed or opened again, and
    // first is still the same item, so its texts must have been replaced in place.
    Frames(1);
    EXPECT_EQ(first->nameText->text, "Clásico");
    EXPECT_EQ(first->stateText->text, "Puesto");
    EXPECT_EQ(Get<Platform::TextLabel>("ShopPage/Title")->text, "Tienda");

    auto* levels = GameManager::Instance()->gameplayController->levelController.Get();
    // Recorded while the inventory page is closed, so the page has to pick the win up when it
    // opens. A full match must then read 100% in the language chosen last.
    UI::Panels::CollectionRecords::RecordWin(levels->OrderedLevelData().front()->levelID, 100);
    TapBar("Inventory");
    Frames(30);
    auto* inventory = Get<UI::Panels::InventoryPanel>("InventoryPage");
    ASSERT_TRUE(inventory && !inventory->Items().empty());
    EXPECT_EQ(inventory->Items().front()->levelText->text, "Nivel 1");
    EXPECT_EQ(inventory->Items().front()->matchText->text, "Mejor 100%");
    EXPECT_EQ(Get<Platform::TextLabel>("InventoryPage/Title")->text, "Colección");

    // Every phrase the pages write from code has a text in every table.
    std::vector<std::string> phrases = {"Wear", "Wearing", "Not enough gold", "The shop is closed right now",
                                        "Best", "Level"};
    // The style names in the catalogue are themselves the phrases to look up, so a style added
    // later is checked here without a change to the list.
    for (const auto& style : shop->catalog->styles) phrases.push_back(style.name);
    // English is checked like the others, since its phrases are looked up in a table too. An empty
    // result means that the table has no entry for the phrase.
    for (const char* language : {"en", "de", "es"}) {
        ASSERT_TRUE(localization->SetLanguage(language));
        for (const std::string& phrase : phrases)
            EXPECT_TRUE(localization->Translate(phrase).has_value()) << language << ": " << phrase;
    }
}

}  // namespace
