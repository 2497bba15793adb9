/*
 * Drives on-screen currency counters with announcements of money earned and spent, then compares
 * the text shown, the counter's own amount and the stored preference. The fixture builds a canvas
 * with a manager and two counters, and steps one frame so that they read their starting amounts.
 * Each test then announces through the manager's static functions and steps frames to let icons
 * fly. Throughout, the store takes an amount at once, while the counter shows a burst only when
 * its icons land.
 */
#include "economy/CurrencyController.h"
#include "economy/CurrencyManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "support/GameFixture.h"

using namespace Casual::Scripts;
using CurrencyType = CurrencySaveController::CurrencyType;
using Platform::SceneNode;

namespace {

class CurrencyCounterTest : public TestSupport::GameFixture {
protected:
    // Builds the whole tree detached and hands it to the scene last, so the start value, the icon
    // template and each counter's references are in place before the first frame. The raw pointers
    // kept on the way stay good, since adopting the root moves its ownership and not the nodes.
    CurrencyCounterTest() {
        auto icon = std::make_unique<SceneNode>("Coin");
        icon->AddComponent<Platform::UiRect>();
        iconTemplate_ = std::make_unique<Platform::NodeTemplate>(std::move(icon));

        auto root = std::make_unique<SceneNode>("Canvas");
        root->AddComponent<Platform::UiRect>();
        root->AddComponent<Platform::Canvas>();
        manager_ = root->AddComponent<CurrencyManager>();
        manager_->currencyData[CurrencyType::Gold].startValue = 50;
        manager_->currencyData[CurrencyType::Gold].currencyTemplate = iconTemplate_.get();
        gold_ = MakeCounter(*root, CurrencyType::Gold);
        run_ = MakeCounter(*root, CurrencyType::InGameCurrency);
        engine_.MainScene().Adopt(std::move(root));
        Frames(1);
    }
    // Makes a node named after the currency, with a text child and a pool child, and wires the
    // counter to both. The parent owns everything made here; the returned pointer is only for
    // looking.
    CurrencyController* MakeCounter(SceneNode& parent, CurrencyType type) {
        SceneNode* node = parent.AddChild(std::make_unique<SceneNode>(std::string(Platform::EnumName(type))));
        node->AddComponent<Platform::UiRect>();
        SceneNode* label = node->AddChild(std::make_unique<SceneNode>("Text"));
        label->AddComponent<Platform::UiRect>();
        auto* text = label->AddComponent<Platform::TextLabel>();
        SceneNode* poolNode = node->AddChild(std::make_unique<SceneNode>("Pool"));
        poolNode->AddComponent<Platform::UiRect>();
        auto* pool = poolNode->AddComponent<Game::ObjectPool>();
        pool->poolObject = iconTemplate_.get();
        auto* counter = node->AddComponent<CurrencyController>();
        counter->currencyType = type;
        counter->currencyText = text;
        counter->currencyPool = pool;
        return counter;
    }
    std::string Shown(CurrencyController* c) { return c->currencyText->Text(); }

    // Owns the template that the manager and both pools point to without owning it.
    std::unique_ptr<Platform::NodeTemplate> iconTemplate_;
    CurrencyManager* manager_;
    CurrencyController* gold_;
    CurrencyController* run_;
};

TEST_F(CurrencyCounterTest, ShowsTheStoredAmountOnItsFirstFrame) {
    EXPECT_EQ(gold_->GetCurrentAmount(), 50.0f);
    EXPECT_EQ(Shown(gold_), "50");
    EXPECT_EQ(run_->GetCurrentAmount(), 0.0f);
}

TEST_F(CurrencyCounterTest, LossesGoBelowZeroButNotFromZero) {
    // A loss at exactly 0 is dropped whole and not kept as a debt: the 10 earned and 20 spent
    // afterwards give 10 - 20 = -10, not -30.
    CurrencyManager::OnCurrencySpent(CurrencyType::InGameCurrency, 20);
    EXPECT_EQ(run_->GetCurrentAmount(), 0.0f);
    CurrencyManager::OnCurrencyEarned(CurrencyType::InGameCurrency, 10);
    CurrencyManager::OnCurrencySpent(CurrencyType::InGameCurrency, 20);
    EXPECT_EQ(run_->GetCurrentAmount(), -10.0f);
    EXPECT_EQ(Shown(run_), "-10");
    EXPECT_EQ(gold_->GetCurrentAmount(), 50.0f) << "other currencies are untouched";
}

TEST_F(CurrencyCounterTest, AnEarnedBurstLandsWhenTheFirstIconArrives) {
    // 30 is the number of icons and 1000 is what they bring together, not each.
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, {0.5f, 0.5f}, 30, 1000);
    Frames(107);  // 1.78 s
    EXPECT_EQ(Shown(gold_), "50");
    // The first icon lands between frames 107 and 109 and brings the whole amount: 50 + 1000 =
    // 1050, shown in short form but stored in full.
    Frames(2);
    EXPECT_EQ(Shown(gold_), "1.05K");
    EXPECT_EQ(Platform::PrefStore::Current().GetFloat("GoldCurrency"), 1050.0f);
    Frames(120);
    EXPECT_EQ(gold_->currencyPool->RestingCount(), 30u) << "every icon goes back to the pool";
}

TEST_F(CurrencyCounterTest, AnAmountInFlightIsStoredAtOnceSoQuittingDuringTheFlightKeepsIt) {
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, {0.5f, 0.5f}, 10, 200);
    Frames(30);
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, 20);  // a purchase while it flies
    // The counter has 50 - 20 = 30, as the 200 is still in the air, while the store already has 50
    // + 200 - 20 = 230.
    EXPECT_EQ(Shown(gold_), "30");
    EXPECT_EQ(Platform::PrefStore::Current().GetFloat("GoldCurrency"), 230.0f);
    // The counter goes (the scene ends) before the icons arrive: the store still has it all.
    Platform::Destroy(&gold_->Node());
    // Runs past the time the icons would have landed, to show that the lost flight neither takes
    // the 200 back nor adds it twice. The destroyed counter must not be touched from here on.
    Frames(120);
    EXPECT_EQ(Platform::PrefStore::Current().GetFloat("GoldCurrency"), 230.0f);
}

TEST_F(CurrencyCounterTest, ABurstForAHiddenCounterFliesWhenItShows) {
    gold_->Node().SetActive(false);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, {0.5f, 0.5f}, 10, 100);
    // Far longer than a flight, so an unchanged counter means the burst is waiting and not merely
    // on its way.
    Frames(200);
    EXPECT_EQ(gold_->GetCurrentAmount(), 50.0f);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gold), 150.0f);
    // Counts icons in flight as the active children of the pool's node; icons at rest are inactive
    // and do not count.
    auto flying = [&] {
        const SceneNode& pool = gold_->currencyPool->Node();
        int n = 0;
        for (size_t i = 0; i < pool.ChildCount(); ++i) n += pool.Child(i)->ActiveSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(flying(), 0) << "nothing flies while hidden";
    gold_->Node().SetActive(true);
    Frames(10);
    EXPECT_EQ(flying(), 10);
    // Makes 120 frames since the counter was shown, enough for the first icon to land: 50 + 100 =
    // 150.
    Frames(110);
    EXPECT_EQ(Shown(gold_), "150");
}

TEST_F(CurrencyCounterTest, AnAmountBeforeTheCounterFirstFrameAddsToTheStoredOne) {
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gem, 7);
    SceneNode* late = engine_.MainScene().CreateNode("LateCanvas");
    late->AddComponent<Platform::UiRect>();
    CurrencyController* gems = MakeCounter(*late, CurrencyType::Gem);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, 5);  // before its first frame
    Frames(1);
    // The 5 must count once. The store goes from 7 to 12 at the announcement, so a counter that
    // read 12 and then added the 5 again would show 17.
    EXPECT_EQ(gems->GetCurrentAmount(), 12.0f);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gem), 12.0f);
}

TEST_F(CurrencyCounterTest, ResettingTheRunCounterShowsZeroAndStoresNothing) {
    CurrencyManager::OnCurrencyEarned(CurrencyType::InGameCurrency, 1500);
    run_->SetCurrencyAmount(0);
    EXPECT_EQ(Shown(run_), "0");
    run_->SetCurrencyAmount(1500);
    EXPECT_EQ(Shown(run_), "1500") << "the reset shows the plain number, not the short one";
    // Neither the earning nor the two direct settings may write a key, so the run's money does not
    // outlast the run.
    EXPECT_FALSE(Platform::PrefStore::Current().HasKey("InGameCurrency"));
}

}  // namespace
