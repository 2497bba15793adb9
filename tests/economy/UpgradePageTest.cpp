// The upgrade page as shipped, in the menu's canvas with a fresh save store: the grid, the
// lottery and its timing, the result card and its exit guard, and the levels it saves.
#include "economy/UpgradePanel.h"
#include "economy/UpgradeResultPanel.h"
#include "economy/UpgradeSaveData.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/TableLocalizationService.h"
#include "platform/store/SaveStore.h"
#include "save/SaveManager.h"
#include "ui/menu/BottomMenuController.h"
#include "ui/menu/MenuFixture.h"

#include <gmock/gmock.h>

#include <vector>

using Casual::Scripts::UpgradeData;
using Casual::Scripts::UpgradeItem;
using Casual::Scripts::UpgradePanel;
using Casual::Scripts::UpgradeResultPanel;
using Casual::Scripts::UpgradeSaveData;
using Casual::Scripts::UpgradeType;
using Platform::SceneNode;

namespace {

// Drives the upgrade page through its lottery, its result card and its level record, and compares
// what the components hold with the JSON stored under this key. A card is opened either directly
// with Show, which needs no waiting, or by a spin, whose result arrives seconds of game time
// later. Opening the card is what raises the won kind's level and stores the list. Tests that need
// earlier levels or another language set them up before the page is loaded.
constexpr const char* kLevelsKey = "UpgradeSaveDataupgradeSaveDataItems";

// The pointers stay null until LoadPage runs; tests that check the unshown page or build their own
// load it themselves and leave these members alone.
class UpgradePageTest : public TestSupport::MenuFixture {
protected:
    // Added in the constructor so the save manager is in the scene before a test loads a page.
    UpgradePageTest() { Node("Save")->AddComponent<Save::SaveManager>(); }

    // The shipped page, shown (as the bar would show it).
    void LoadPage() {
        page_ = Load("UpgradePage");
        ASSERT_NE(page_, nullptr);
        panel_ = page_->GetComponent<UpgradePanel>();
        ASSERT_NE(panel_, nullptr);
        panel_->ShowPanel();
        result_ = panel_->upgradeResultPanel.Get();
        levels_ = Get<UpgradeSaveData>(page_, "UpgradeSaveData");
        ASSERT_NE(result_, nullptr);
        ASSERT_NE(levels_, nullptr);
        // Subscribed before a test can open the card, so states_ holds each opening (true) and
        // closing (false) in order.
        result_->OnPanelStateChanged.Subscribe(&states_, [this](bool open) { states_.push_back(open); });
        Frames(2);
    }
    // Finds the cell by its kind rather than its place in the grid. A missing kind records a
    // failure and returns null without ending the test.
    UpgradeItem* ItemOf(UpgradeType type) const {
        for (const auto& ref : panel_->upgradeItems)
            if (ref && ref->upgradeInfo.upgradeType == type) return ref.Get();
        ADD_FAILURE() << "no cell for " << Platform::EnumName(type);
        return nullptr;
    }
    // Reads the store, not the component, so it shows what was really written. A key that was
    // never written gives an empty list, which differs from ten zeros.
    static std::vector<int32_t> StoredLevels() {
        const auto json = Platform::SaveStore::Current().LoadJson(kLevelsKey);
        return json ? json->get<std::vector<int32_t>>() : std::vector<int32_t>{};
    }
    int FocusedCells() const {
        int lit = 0;
        for (const auto& ref : panel_->upgradeItems) lit += ref && ref->IsFocused() ? 1 : 0;
        return lit;
    }
    // Steps until the summed time reaches the target, so a span that is no multiple of delta runs
    // over by less than one step. 0.4 s at 0.05 s takes 8 steps.
    void StepSeconds(float seconds, float delta) {
        for (float t = 0; t < seconds; t += delta) engine_.Step(delta);
    }

    SceneNode* page_ = nullptr;
    UpgradePanel* panel_ = nullptr;
    UpgradeResultPanel* result_ = nullptr;
    UpgradeSaveData* levels_ = nullptr;
    std::vector<bool> states_;
};

TEST_F(UpgradePageTest, ThePageStartsHiddenAndItsGridFollowsTheTable) {
    // Loaded without LoadPage, because that would show the page and hide its starting state.
    SceneNode* page = Load("UpgradePage");
    ASSERT_NE(page, nullptr);
    auto* panel = page->GetComponent<UpgradePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(page->ActiveSelf());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->order, 3);
    ASSERT_NE(panel->upgradeData, nullptr);
    // Has to be fatal: the loop below indexes the cells by the table's count.
    ASSERT_EQ(panel->upgradeItems.size(), panel->upgradeData->upgradeInfos.Count());
    size_t i = 0;
    // Walks table and cells in step, so the cells must be in the table's iteration order, not
    // merely cover the same kinds.
    for (const auto& [type, info] : panel->upgradeData->upgradeInfos) {
        UpgradeItem* item = panel->upgradeItems[i++].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->upgradeInfo.upgradeType, type);
        EXPECT_EQ(item->icon->sprite, info.icon);
        EXPECT_EQ(item->Node().Parent(), panel->parent.Get());
        EXPECT_FALSE(item->IsFocused());
    }
    EXPECT_FALSE(panel->upgradeResultPanel->Node().ActiveSelf());
    EXPECT_THAT(Platform::Log::Errors(), testing::IsEmpty());
}

TEST_F(UpgradePageTest, TheMenuHoldsThePageForItsBar) {
    SceneNode* menu = Load("MenuPanel");
    ASSERT_NE(menu, nullptr);
    auto* bar = Get<UI::Panels::BottomMenuController>(menu, "BottomMenu");
    auto* page = Get<UpgradePanel>(menu, "UpgradePage");
    ASSERT_NE(bar, nullptr);
    // The bar must point at the page inside this same menu instance, not just at some upgrade
    // page.
    EXPECT_EQ(bar->upgradePanel.Get(), page);
    EXPECT_FALSE(page->IsShown());
    EXPECT_THAT(Platform::Log::Errors(), testing::IsEmpty());
}

TEST_F(UpgradePageTest, TheFirstResultWithoutASaveRaisesOnlyTheWonKindAndIsStored) {
    LoadPage();
    // Creating the record wrote a level for every kind.
    EXPECT_EQ(StoredLevels(), std::vector<int32_t>(10, 0));
    result_->Show(ItemOf(UpgradeType::T3));
    std::vector<int32_t> expected(10, 0);
    // A kind's enum value is its index in the saved list.
    expected[static_cast<size_t>(UpgradeType::T3)] = 1;
    // No frame runs after Show, so raising the level and storing it must both happen inside that
    // call.
    EXPECT_EQ(levels_->upgradeSaveDataItems, expected);
    EXPECT_EQ(StoredLevels(), expected);
    EXPECT_EQ(levels_->GetUpgradeSaveItem(UpgradeType::T3), 1);
    EXPECT_EQ(states_, std::vector<bool>{true});
}

TEST_F(UpgradePageTest, TheCardShowsTheWonUpgradeBeforeAndAfterItsNewLevel) {
    // Power Kick starts at 10 and gains 2.5 a level; it is at level 3.
    std::vector<int32_t> saved(10, 0);
    saved[static_cast<size_t>(UpgradeType::Damage)] = 3;
    // Stored before LoadPage, since the record takes its levels from the store as the page comes
    // up.
    Platform::SaveStore::Current().SaveJson(kLevelsKey, Platform::Json(saved));
    LoadPage();
    UpgradeItem* kick = ItemOf(UpgradeType::Damage);
    ASSERT_NE(kick, nullptr);
    // Start value plus level times rate: 10 + 3 × 2.5 = 17.5. Showing the card raises the level to
    // 4, which gives 10 + 4 × 2.5 = 20.
    EXPECT_FLOAT_EQ(levels_->GetCurrentValueOfUpgradeSaveItem(UpgradeType::Damage), 17.5f);
    result_->Show(kick);
    EXPECT_TRUE(result_->Node().ActiveInHierarchy());
    // The leading space belongs to the expected text, and a whole number is shown without
    // decimals.
    EXPECT_EQ(result_->oldValueText->Text(), " 17.5%");
    EXPECT_EQ(result_->newValueText->Text(), " 20%");
    EXPECT_EQ(result_->upgradeText->Text(), "Power Kick");
    EXPECT_EQ(result_->upgradeDescription->Text(), kick->upgradeInfo.description);
    EXPECT_EQ(result_->upgradeImage->sprite, kick->upgradeInfo.icon);
    EXPECT_TRUE(result_->upgradeImage->preserveAspect);
    EXPECT_EQ(StoredLevels()[static_cast<size_t>(UpgradeType::Damage)], 4);
}

TEST_F(UpgradePageTest, TheCardSpeaksThePlayersLanguage) {
    auto tables = std::make_unique<Platform::TableLocalizationService>();
    ASSERT_TRUE(tables->SetLanguage("es"));
    // Installed before the page loads, so the fixed labels checked below are translated as well as
    // the card's texts.
    Platform::Services::SetLocalization(std::move(tables));
    LoadPage();
    result_->Show(ItemOf(UpgradeType::Damage));
    EXPECT_EQ(result_->upgradeText->Text(), "Patada potente");
    EXPECT_EQ(result_->upgradeDescription->Text(), "Aparta los obstáculos de una patada con más fuerza.");
    EXPECT_EQ(Find(page_, "SpinButton/Label")->GetComponent<Platform::TextLabel>()->Text(), "Giro gratis");
    EXPECT_EQ(Find(page_, "UpgradeResult/Card/Hint")->GetComponent<Platform::TextLabel>()->Text(),
              "Toca para continuar");
}

TEST_F(UpgradePageTest, ATapWithinHalfASecondOfRealTimeDoesNothingAndTheNextCloses) {
    LoadPage();
    // Real time: a frozen game does not keep the card up for ever.
    Platform::Time::SetTimeScale(0);
    result_->Show(ItemOf(UpgradeType::Health));
    SceneNode* card = result_->Node().Find("Card");
    StepSeconds(0.4f, 0.05f);
    Tap(card);
    EXPECT_TRUE(result_->Node().ActiveSelf());
    // The early tap must not report a close either, so there is still just the opening.
    EXPECT_EQ(states_, std::vector<bool>{true});
    // Three more steps bring the stepped time to 0.55 s, past the half-second guard.
    StepSeconds(0.15f, 0.05f);
    Tap(card);
    EXPECT_FALSE(result_->Node().ActiveSelf());
    EXPECT_EQ(states_, (std::vector<bool>{true, false}));
    // The scale is set through a static call and is not tied to this page, so it is put back to
    // normal.
    Platform::Time::SetTimeScale(1);
}

TEST_F(UpgradePageTest, ThePressToResultTimeIsFourPointEighteenSecondsOfGameTime) {
    LoadPage();
    // A fixed seed makes the lottery's picks the same on each run.
    Platform::Random::InitState(7);
    double resultAt = -1;
    // A second listener beside the one from LoadPage; it notes the game time at which the card
    // opens.
    result_->OnPanelStateChanged.Subscribe(&resultAt, [&](bool open) {
        if (open) resultAt = Platform::Time::Now();
    });
    const double pressedAt = Platform::Time::Now();
    Tap(Find(page_, "SpinButton"));
    int mostLit = 0;
    constexpr float kStep = 0.001f;
    // The cap is 4.4 s of 1 ms steps, beyond the latest time accepted below, so a missing result
    // ends the loop instead of hanging it.
    for (int frame = 0; frame < 4400 && resultAt < 0; ++frame) {
        engine_.Step(kStep);
        mostLit = std::max(mostLit, FocusedCells());
    }
    ASSERT_GE(resultAt, 0) << "no result";
    // Each of the 24 waits may end up to a frame late.
    EXPECT_GE(resultAt - pressedAt, 4.18 - 1e-4);
    // 24 waits, each up to 1 ms late, add 0.024 s; with the rounding margin the limit is 4.205 s.
    EXPECT_LE(resultAt - pressedAt, 4.18 + 24 * kStep + 1e-3);
    // A maximum of exactly 1 also proves that the light was seen at all.
    EXPECT_EQ(mostLit, 1) << "one cell lit at a time";
    EXPECT_EQ(FocusedCells(), 0) << "the winner's light goes out once the card shows";
    // The card's winner is the cell that was lit last, and it got its level.
    int raised = 0;
    // Summing the levels checks for a single raise without knowing which kind the seed picked.
    for (int32_t level : levels_->upgradeSaveDataItems) raised += level;
    EXPECT_EQ(raised, 1);
}

TEST_F(UpgradePageTest, WithASingleEntryEveryLotteryLandsOnItAndOverlappingSpinsEachCount) {
    UpgradeData data;
    UpgradeData::UpgradeInfo only;
    only.name = "Only";
    only.upgradeType = UpgradeType::T7;
    only.startValue = 1;
    only.increaseRate = 1;
    data.upgradeInfos[UpgradeType::T7] = only;

    // A page of our own around that table, with the shipped cell.
    SceneNode* page = canvas_->CreateChild("Page");
    // The page stays inactive while its components are added and their references filled in;
    // ShowPanel comes last.
    page->SetActive(false);
    page->AddComponent<Platform::UiRect>();
    page->AddComponent<Platform::FadeGroup>();
    SceneNode* grid = page->CreateChild("Grid");
    grid->AddComponent<Platform::UiRect>();
    SceneNode* button = page->CreateChild("Spin");
    button->AddComponent<Platform::UiRect>();
    auto* spin = button->AddComponent<Platform::Button>();
    SceneNode* card = page->CreateChild("Card");
    card->AddComponent<Platform::UiRect>();
    auto* result = card->AddComponent<UpgradeResultPanel>();
    SceneNode* record = page->CreateChild("UpgradeSaveData");
    auto* levels = record->AddComponent<UpgradeSaveData>();
    // The record and the result panel point at each other, so both must exist before either is
    // wired.
    levels->upgradeData = &data;
    levels->upgradePanel = result;
    result->upgradeSaveData = levels;
    auto* panel = page->AddComponent<UpgradePanel>();
    panel->upgradeButton = spin;
    panel->upgradeData = &data;
    panel->parent = grid;
    panel->upgradeItemTemplate =
        Platform::AssetCache::Load<Platform::NodeTemplate>("templates/ui/UpgradeItem");
    panel->upgradeResultPanel = result;
    panel->ShowPanel();
    ASSERT_EQ(panel->upgradeItems.size(), 1u);

    std::vector<UpgradeType> won;
    result->OnItemUpgraded.Subscribe(&won, [&](UpgradeType t) { won.push_back(t); });
    for (int spinIndex = 0; spinIndex < 3; ++spinIndex) {
        // Starts the lottery directly, without a tap. The 300 frames after it let each spin finish
        // before the next begins.
        panel->SelectUpgrade();
        Frames(5 * 60);
    }
    // Two presses a moment apart: two lotteries, two results.
    panel->SelectUpgrade();
    Frames(30);
    // Pressed while the first lottery is still running; the second must neither cancel it nor be
    // dropped.
    panel->SelectUpgrade();
    Frames(5 * 60);
    // Three separate spins and two overlapping ones make five wins.
    EXPECT_EQ(won, std::vector<UpgradeType>(5, UpgradeType::T7));
    EXPECT_EQ(levels->GetUpgradeSaveItem(UpgradeType::T7), 5);
    // 1 + 5 × 1 = 6.
    EXPECT_FLOAT_EQ(levels->GetCurrentValueOfUpgradeSaveItem(UpgradeType::T7), 6.0f);
    EXPECT_EQ(levels->upgradeSaveDataItems.size(), 10u) << "the kind keeps its own place in the list";
    // The page holds pointers to data and a listener that writes to won, so it is destroyed while
    // those locals still exist.
    engine_.Destroy(page);
    Frames(1);
}

TEST_F(UpgradePageTest, ALongerSavedListIsKeptAndAShorterOneIsPadded) {
    struct Case {
        std::vector<int32_t> saved;
        std::vector<int32_t> loaded;
    };
    // Two saved entries gain eight zeros to reach ten, one for each kind; twelve entries keep the
    // two beyond the known kinds.
    const Case cases[] = {
        {{2, 1}, {2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        Platform::SaveStore::Current().SaveJson(kLevelsKey, Platform::Json(c.saved));
        SceneNode* page = Load("UpgradePage");
        ASSERT_NE(page, nullptr);
        page->GetComponent<UpgradePanel>()->ShowPanel();
        EXPECT_EQ(Get<UpgradeSaveData>(page, "UpgradeSaveData")->upgradeSaveDataItems, c.loaded);
        // Removed before the next case, which stores another list and needs a newly loaded page to
        // read it.
        engine_.Destroy(page);
        Frames(1);
    }
}

}  // namespace
