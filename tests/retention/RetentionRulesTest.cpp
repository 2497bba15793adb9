// The daily features' rules with a fake clock and a fresh store: countdown texts, the
// missions' period, the login ladder, the wheel's cool-down and paid spins, and what a
// damaged or moved clock does to each of them.
#include "economy/CurrencyManager.h"
#include "game/EventManager.h"
#include "platform/core/AssetCache.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiRect.h"
#include "retention/Countdown.h"
#include "retention/DailyMissionsController.h"
#include "retention/LoginRewardsController.h"
#include "retention/RewardDate.h"
#include "retention/RewardPayout.h"
#include "retention/WheelController.h"
#include "save/PlayerPrefKeys.h"
#include "support/GameFixture.h"

#include <string>
#include <vector>

using Casual::Scripts::CurrencyManager;
using Casual::Scripts::CurrencySaveController;
using Game::DailyMission;
using Game::DailyMissionsController;
using Game::LoginRewardsController;
using Game::RewardDate;
using Game::WheelController;
using Game::WheelData;
using Save::PlayerPrefKeys;
using Currency = CurrencySaveController::CurrencyType;

namespace {

// One notice from CurrencyEarnedViewportPosition, without its screen position. The count is the
// number of icons flown and the amount is the currency paid, so a reward of 60 arrives as count
// 20, amount 60.
struct Payment {
    Currency currency;
    int count;
    float amount;
};

// Records what the features announce through static events, so a test can compare payments, gems
// spent and announced waits with what it did. Time moves only where a test calls Advance or sets
// the clock.
class RetentionRulesTest : public TestSupport::GameFixture {
protected:
    RetentionRulesTest() {
        Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
        // The events are static and keep their handlers from one test to the next. Clearing before
        // subscribing keeps a payment from being counted by a handler that is not this fixture's.
        CurrencyManager::CurrencyEarnedViewportPosition.Clear();
        CurrencyManager::CurrencySpent.Clear();
        CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(
            this, [this](Currency c, Platform::Vec2, int count, float amount) {
                paid_.push_back({c, count, amount});
            });
        // Only gems are summed; the wheel's price is in gems, and spending in another currency
        // must not disturb gemsSpent_.
        CurrencyManager::CurrencySpent.Subscribe(this, [this](Currency c, float amount) {
            if (c == Currency::Gem) gemsSpent_ += amount;
        });
        Game::EventManager::LoginRewardWhen.Subscribe(
            this, [this](Platform::Vec3 when) { loginWhen_.push_back(when); });
        Game::EventManager::FreeSpinReadyWhen.Subscribe(
            this, [this](Platform::Vec3 when) { spinWhen_.push_back(when); });
    }
    // The handlers hold this fixture's address, so they must be gone before it is.
    // OnMissionDataUpdated is cleared here as well because the mission test subscribes a lambda
    // that refers to its own local vector and leaves the removal to this destructor.
    ~RetentionRulesTest() override {
        CurrencyManager::CurrencyEarnedViewportPosition.Clear();
        CurrencyManager::CurrencySpent.Clear();
        DailyMission::OnMissionDataUpdated.Clear();
    }
    // The path is relative to the asset root set in the constructor. EXPECT is used since a gtest
    // ASSERT needs a function that returns void.
    template <class T>
    static T& Data(const char* path) {
        T* data = Platform::AssetCache::Load<T>(path);
        EXPECT_NE(data, nullptr) << path;
        return *data;
    }
    // Reads the raw stored text, past RewardDate's parser, so the written format itself can be
    // checked.
    static std::string Stored(const char* key) { return Platform::PrefStore::Current().GetString(key); }
    void Advance(double seconds) { clock_->Advance(seconds); }

    // The panel wakes with its data set, as a loaded one does.
    LoginRewardsController* Ladder() {
        Platform::SceneNode* panel = Node("Ladder");
        // Inactive while it is put together: the component must not wake before loginRewardsData
        // is assigned, so the activation has to stay the last step.
        panel->SetActive(false);
        auto* ladder = panel->AddComponent<LoginRewardsController>();
        ladder->loginRewardsData = &Data<Game::LoginRewardsData>("data/LoginRewardsData");
        panel->SetActive(true);
        return ladder;
    }
    WheelController* Wheel() {
        Platform::SceneNode* panel = Node("Wheel");
        // The same order as in Ladder: both wheelData and pin are set before the panel becomes
        // active. The pin needs its UiRect added first, because the wheel's field points at that
        // component and not at the node.
        panel->SetActive(false);
        Platform::SceneNode* pin = panel->CreateChild("Pin");
        pin->AddComponent<Platform::UiRect>();
        auto* wheel = panel->AddComponent<WheelController>();
        wheel->wheelData = &Data<WheelData>("data/WheelData");
        wheel->pin = pin->GetComponent<Platform::UiRect>();
        panel->SetActive(true);
        return wheel;
    }

    std::vector<Payment> paid_;
    float gemsSpent_ = 0;
    // Spans until the next reward or free spin, as hours, minutes and seconds in x, y and z; (24,
    // 0, 0) is a day. One entry is added for each announcement, so the size also tells how often
    // it was made.
    std::vector<Platform::Vec3> loginWhen_;
    std::vector<Platform::Vec3> spinWhen_;
};

TEST_F(RetentionRulesTest, CountdownsReadHoursAndMinutesFromAnHourUpAndMinutesAndSecondsBelow) {
    // Fractions are cut, not rounded: 71999.6 seconds counts as 71999, which is 19h 59m and not
    // 20h. Exactly 3600 already takes the hour form, 2525 is 42 * 60 + 5, and a time that has
    // passed reads as zero.
    const std::pair<double, const char*> cases[] = {{72000, "20h 0m"}, {71999.6, "19h 59m"}, {3600, "1h 0m"},
                                                    {3599, "59m 59s"}, {2525, "42m 5s"},     {9, "0m 9s"},
                                                    {0, "0m 0s"},      {-5, "0m 0s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Game::Countdown::Text(seconds), text) << seconds;
}

TEST_F(RetentionRulesTest, RewardsAnimateAThirdOfTheirAmountInIconsBetweenFiveAndThirty) {
    // 60 / 3 gives 20 directly, 10 / 3 is raised to 5, and 300 / 3 = 100 is held at 30. Even an
    // amount of 0 yields the minimum of 5.
    const std::pair<int, int> cases[] = {{10, 5}, {60, 20}, {300, 30}, {0, 5}};
    for (const auto& [amount, icons] : cases)
        EXPECT_EQ(Game::RewardPayout::AnimatedCount(amount), icons) << amount;
}

TEST_F(RetentionRulesTest, DatesAreStoredAsIso8601InUtc) {
    RewardDate::Write("SomeDate", Platform::DateTime::FromFields(2026, 3, 1, 9, 5, 7));
    EXPECT_EQ(Stored("SomeDate"), "2026-03-01T09:05:07Z");
    // The reader takes exactly the written form and nothing else.
    const std::string now = RewardDate::ToText(RewardDate::UtcNow());
    // The writer's output must pass the strict reader, otherwise each date the game stores would
    // be taken as damaged at the next read.
    EXPECT_TRUE(RewardDate::Parse(now).has_value()) << now;
    // The second entry differs from the first only in the missing T and Z. The 30th of February
    // has the right shape but is no calendar day, so the fields are checked and not just the
    // pattern.
    const std::pair<const char*, bool> parsed[] = {{"2026-03-01T09:05:07Z", true},
                                                   {"2026-03-01 09:05:07", false},
                                                   {"3/1/2026 9:05:07 AM", false},
                                                   {"2026-02-30T09:05:07Z", false},
                                                   {"", false}};
    for (const auto& [text, ok] : parsed) EXPECT_EQ(RewardDate::Parse(text).has_value(), ok) << text;
}

TEST_F(RetentionRulesTest, MissionsKeepProgressUntilThePeriodEndsAndClearOnceAfterIt) {
    auto& data = Data<Game::DailyMissionsData>("data/DailyMissionsData");
    ASSERT_GE(data.missions.size(), 6u);
    EXPECT_NEAR(DailyMissionsController::ResetIfDue(data), 0, 1e-9);  // the first read stores now
    // One call moves each mission of that type by its own target: a single finished level is 1/3
    // of CompleteLevels3 and all of CompleteLevels1. The 150 gold is half of EarnGold300.
    DailyMissionsController::ProgressOnMission(data, DailyMission::MissionType::CompleteLevels, 1);
    DailyMissionsController::ProgressOnMission(data, DailyMission::MissionType::EarnGold, 150);
    EXPECT_FLOAT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("CompleteLevels3"), 1.0f / 3);
    EXPECT_FLOAT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("EarnGold300"), 0.5f);
    EXPECT_TRUE(DailyMissionsController::HasRewardReady(data)) << "CompleteLevels1 is complete";

    Advance(20 * 3600);  // exactly the period: not past it yet
    DailyMissionsController::ResetIfDue(data);
    EXPECT_FLOAT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("EarnGold300"), 0.5f);
    // 72001 seconds after the stored date, against a period of 72000. A reset needs strictly more
    // than the period.
    Advance(1);
    int resets = 0;
    DailyMissionsController::OnDailyMissionsReset.Subscribe(this, [&resets] { ++resets; });
    DailyMissionsController::ResetIfDue(data);
    // The first call stores a new date with the reset, so this one finds a period that has just
    // begun and must not raise the event again.
    DailyMissionsController::ResetIfDue(data);
    // The handler refers to the local counter, so it is removed before the counter goes out of
    // scope.
    DailyMissionsController::OnDailyMissionsReset.Clear();
    EXPECT_EQ(resets, 1);
    EXPECT_FLOAT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("EarnGold300"), 0);
    // CompleteLevels1 was complete and unclaimed; the reset takes that reward away with the
    // progress.
    EXPECT_FALSE(DailyMissionsController::HasRewardReady(data));
}

TEST_F(RetentionRulesTest, AMissionClampsAtItsTargetNotifiesOnceAndPaysOnlyOneClaim) {
    DailyMission mission;
    mission.missionType = DailyMission::MissionType::EarnGold;
    mission.amount = 500;
    // The mission is built by hand and needs no asset: its stored progress goes under the type
    // name and the amount, here EarnGold500.
    mission.reward = {60, DailyMission::MissionReward::RewardType::Gold, nullptr};
    std::vector<std::string> updates;
    DailyMission::OnMissionDataUpdated.Subscribe(
        this, [&updates](const std::string& id) { updates.push_back(id); });
    // Percentages add up, so two halves complete the mission. The 300 gold after that would be
    // another 0.6, but a complete mission stays at 1 and sends no third update.
    mission.UpdateProgressionPercent(0.5f);
    mission.UpdateProgressionPercent(0.5f);
    mission.UpdateProgressionAmount(300);
    EXPECT_EQ(updates, (std::vector<std::string>{"EarnGold500", "EarnGold500"}));
    EXPECT_FLOAT_EQ(mission.completionPercent(), 1.0f);
    EXPECT_TRUE(mission.CompleteMission());
    EXPECT_FALSE(mission.CompleteMission()) << "a second tap pays nothing";
    ASSERT_EQ(paid_.size(), 1u);
    EXPECT_EQ(paid_[0].currency, Currency::Gold) << "a Gold reward pays gold, whatever the numbering";
    EXPECT_EQ(paid_[0].count, 20);
    EXPECT_FLOAT_EQ(paid_[0].amount, 60);
}

TEST_F(RetentionRulesTest, TheLadderPaysOneStepPerPeriodSkipsNothingAndEndsWithGems) {
    LoginRewardsController* ladder = Ladder();
    ASSERT_TRUE(ladder->IsRewardClaimable()) << "the first step is ready at once";
    EXPECT_TRUE(ladder->ClaimReward());
    EXPECT_FALSE(ladder->ClaimReward()) << "the next step waits a period";
    EXPECT_EQ(analytics_->DesignNames().back(), "DailyLoginRewardClaimedDay1");
    ASSERT_FALSE(loginWhen_.empty());
    // The announced span is 24 hours, while the claims further down succeed 20 hours and a second
    // after the last one. The notice and the claim period are separate values.
    EXPECT_EQ(loginWhen_.back(), Platform::Vec3(24, 0, 0));

    Advance(3 * 86400);  // three days away: one step, not three
    EXPECT_TRUE(ladder->ClaimReward());
    EXPECT_FALSE(ladder->ClaimReward());
    // The stored day counts claimed steps, not calendar days: two claims give 2 even though three
    // days have passed.
    EXPECT_EQ(PlayerPrefKeys::GetLoginRewardsDay(), 2);
    // Steps 3 to 7, each one second past the 20 hours. With the two claims above that makes the
    // seven payments expected below.
    for (int day = 3; day <= 7; ++day) {
        Advance(20 * 3600 + 1);
        EXPECT_TRUE(ladder->ClaimReward()) << "day " << day;
    }
    ASSERT_EQ(paid_.size(), 7u);
    EXPECT_EQ(paid_.back().currency, Currency::Gem);
    Advance(30 * 86400);
    EXPECT_FALSE(ladder->ClaimReward()) << "a finished ladder stays finished";
    // The static check reads the stored day without a panel and has to agree with the controller
    // that nothing is left.
    EXPECT_FALSE(LoginRewardsController::IsRewardDue(*ladder->loginRewardsData));
}

TEST_F(RetentionRulesTest, TheWheelIsFreeOnFirstStartThenCostsGemsUntilTheCooldownEnds) {
    WheelController* wheel = Wheel();
    EXPECT_TRUE(wheel->IsFreeSpinReady());
    EXPECT_EQ(wheel->StartWheel(), WheelController::SpinResult::Spun);
    // A tap while the wheel turns is refused before anything is charged or announced, which is why
    // spinWhen_ still holds one entry.
    EXPECT_EQ(wheel->StartWheel(), WheelController::SpinResult::Spinning);
    ASSERT_EQ(spinWhen_.size(), 1u);
    EXPECT_EQ(spinWhen_[0], Platform::Vec3(6, 0, 0));
    // Lets the spin run to its end; the prize is looked for only after these frames.
    Frames(4 * 60 + 5);
    ASSERT_EQ(paid_.size(), 1u);
    EXPECT_EQ(gemsSpent_, 0) << "the free spin costs nothing";

    // The spin restarted the cool-down; the clock has not moved since.
    EXPECT_EQ(Game::Countdown::Text(WheelController::RemainingSeconds(*wheel->wheelData)), "6h 0m");
    Advance(1);
    EXPECT_EQ(Game::Countdown::Text(WheelController::RemainingSeconds(*wheel->wheelData)), "5h 59m");
    // Short of the price: refused, nothing spun, nothing spent, the cool-down untouched.
    CurrencySaveController::SetCurrencyAmount(Currency::Gem, 9);
    EXPECT_EQ(wheel->StartWheel(), WheelController::SpinResult::NotEnoughGems);
    // No new announcement means that the refused spin did not restart the wait.
    EXPECT_EQ(spinWhen_.size(), 1u);
    CurrencySaveController::SetCurrencyAmount(Currency::Gem, 10);
    EXPECT_EQ(wheel->StartWheel(), WheelController::SpinResult::Spun);
    EXPECT_EQ(gemsSpent_, 10);
    Frames(4 * 60 + 5);
    EXPECT_EQ(paid_.size(), 2u);

    // The paid spin restarted the cool-down too. It began one second after the free one, so 21598
    // seconds later 2 of its 21600 are left; counted from the free spin it would be 1, and the
    // wheel would already be free.
    Advance(6 * 3600 - 2);
    wheel->UpdateRemainingTime();
    EXPECT_FALSE(wheel->IsFreeSpinReady()) << "two seconds left";
    Advance(1);
    // No frames run here, so the remaining time is refreshed by hand after the clock moves.
    wheel->UpdateRemainingTime();
    EXPECT_TRUE(wheel->IsFreeSpinReady()) << "one second or less left counts as free";
}

TEST_F(RetentionRulesTest, TheStoppingAngleChoosesTheSliceAboveTheBoundaryItPassed) {
    const std::vector<int32_t> quarters{0, 90, 180, 270};
    // Full turns are dropped first: 1440 is four turns and becomes 0, and 725 becomes 5. The slice
    // is the last boundary strictly below the angle, so 90 still belongs to slice 0 and 90.5 to
    // slice 1, and 180 stays in slice 1.
    const std::pair<float, size_t> cases[] = {{1440, 0}, {90, 0}, {90.5f, 1}, {359, 3}, {180, 1}, {725, 0}};
    for (const auto& [angle, slice] : cases)
        EXPECT_EQ(WheelData::SliceIndex(quarters, angle), slice) << angle;
    EXPECT_EQ(WheelData::SliceIndex({10, 200}, 5), 0u) << "at or below the first boundary: gift 0";
}

// Each feature's stored date, damaged or moved, then asked whether it is due.
TEST_F(RetentionRulesTest, DamagedOrMovedDatesPayEachDueRewardOnceAndNeverTwice) {
    auto& ladderData = Data<Game::LoginRewardsData>("data/LoginRewardsData");
    auto& wheelData = Data<WheelData>("data/WheelData");
    auto& missions = Data<Game::DailyMissionsData>("data/DailyMissionsData");
    // With one step claimed the ladder is neither untouched nor finished, so the stored date
    // decides whether the next step is due.
    PlayerPrefKeys::SetLoginRewardsDay(1);
    struct Case {
        const char* what;
        const char* stored;  // nullptr: a claim, spin and clear just now
        double clockMove;
        bool due;
    };
    // The clock moves after the dates are stored. A day back gives a negative elapsed time, which
    // is not due. The last case is 72001 seconds, past the 20-hour periods and the wheel's 6 hours
    // alike.
    const Case cases[] = {
        {"unparsable", "12/18/2023 1:35:07 AM", 0, true},
        {"clock set back a day", nullptr, -86400, false},
        {"clock set forward a week", nullptr, 7 * 86400, true},
        {"a boundary crossed in the background", nullptr, 20 * 3600 + 1, true},
    };
    for (const Case& c : cases) {
        // Errors from an earlier case must not satisfy the ErrorMentions check of this one.
        Platform::Log::ClearErrors();
        const Platform::DateTime start = clock_->Now();
        for (const char* key : {LoginRewardsController::kClaimDateKey, WheelController::kSpinDateKey,
                                DailyMissionsController::kResetDateKey}) {
            if (c.stored)
                Platform::PrefStore::Current().SetString(key, c.stored);
            else
                RewardDate::Write(key, RewardDate::UtcNow());
        }
        Advance(c.clockMove);
        EXPECT_EQ(LoginRewardsController::IsRewardDue(ladderData), c.due) << c.what;
        EXPECT_EQ(WheelController::CheckFreeSpinReady(wheelData), c.due) << c.what;
        int resets = 0;
        // Two calls in a row count as one reset when due and as none otherwise, so a damaged date
        // has to be replaced by a good one on the first call.
        DailyMissionsController::OnDailyMissionsReset.Subscribe(this, [&resets] { ++resets; });
        DailyMissionsController::ResetIfDue(missions);
        DailyMissionsController::ResetIfDue(missions);
        DailyMissionsController::OnDailyMissionsReset.Clear();
        EXPECT_EQ(resets, c.due ? 1 : 0) << c.what;
        if (c.stored) {
            EXPECT_TRUE(ErrorMentions({"LastLoginRewardClaimDate", "due now"})) << c.what;
        }
        if (c.due) {
            // Used once, the feature is back to waiting a full period.
            auto* ladder = Ladder();
            EXPECT_TRUE(ladder->ClaimReward()) << c.what;
            EXPECT_FALSE(ladder->ClaimReward()) << c.what;
            // The claim moved the ladder on to day 2; it goes back to 1 so that the cases do not
            // climb towards the finished ladder.
            PlayerPrefKeys::SetLoginRewardsDay(1);
        }
        // Each case starts from the same time, whatever the one before did to the clock.
        clock_->Set(start);
    }
    // Set back, the wait restarts from the new clock instead of lasting the extra day.
    RewardDate::Write(LoginRewardsController::kClaimDateKey, RewardDate::UtcNow());
    // The stored claim now lies a day ahead. Elapsed time reads 0 and not -86400, so the wait is
    // 20 hours and not 44.
    Advance(-86400);
    EXPECT_NEAR(LoginRewardsController::SecondsSinceClaim(ladderData), 0, 1e-9);
}

}  // namespace

namespace {

// Damaged data keeps the game playable: each problem is reported and a safe value is used.
class RetentionDataTest : public TestSupport::GameFixture {
protected:
    // Asset names in these tests are looked up in the damaged fixtures, not in the game's own
    // data.
    RetentionDataTest() { Platform::AssetCache::SetRoot(SR_TEST_FIXTURES "/retention"); }
};

TEST_F(RetentionDataTest, AWheelOutOfOrderKeepsTheSlicesThatAgreeAndTheDefaultPrice) {
    auto* wheel = Platform::AssetCache::Load<WheelData>("WheelOutOfOrder");
    ASSERT_NE(wheel, nullptr);
    // Four angles for three gifts leave three pairs; angles[2] then breaks the ascending order, so
    // the list ends before it. The gifts are cut to the same length, which keeps one gift for each
    // angle.
    EXPECT_EQ(wheel->angles, (std::vector<int32_t>{0, 120}));
    EXPECT_EQ(wheel->giftData.size(), 2u);
    EXPECT_EQ(wheel->paidSpinPrice, 10);
    EXPECT_TRUE(ErrorMentions({"WheelOutOfOrder", "4 angles for 3 gifts"}));
    EXPECT_TRUE(ErrorMentions({"WheelOutOfOrder", "angles[2] does not ascend"}));
    EXPECT_TRUE(ErrorMentions({"WheelOutOfOrder", "paidSpinPrice"}));
}

TEST_F(RetentionDataTest, AWheelWithoutSlicesRefusesToSpinAndPaysNothing) {
    auto* data = Platform::AssetCache::Load<WheelData>("WheelEmpty");
    // Damaged data still loads as an object; the problem goes to the log, and the wheel has to
    // cope with the empty lists.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(ErrorMentions({"WheelEmpty", "no slices"}));
    Platform::SceneNode* panel = Node("Wheel");
    panel->SetActive(false);
    Platform::SceneNode* pin = panel->CreateChild("Pin");
    pin->AddComponent<Platform::UiRect>();
    auto* wheel = panel->AddComponent<WheelController>();
    wheel->wheelData = data;
    wheel->pin = pin->GetComponent<Platform::UiRect>();
    panel->SetActive(true);
    // The refusal comes although this is a first start, when a spin would be free. The wheel must
    // not be left in the spinning state, or later taps would be answered with Spinning.
    EXPECT_EQ(wheel->StartWheel(), WheelController::SpinResult::NoSlices);
    EXPECT_FALSE(wheel->IsSpinning());
}

TEST_F(RetentionDataTest, PeriodsThatAreNotPositiveFallBackToTwentyHours) {
    auto* missions = Platform::AssetCache::Load<Game::DailyMissionsData>("MissionsNoPeriod");
    auto* ladder = Platform::AssetCache::Load<Game::LoginRewardsData>("LadderNegativePeriod");
    ASSERT_TRUE(missions && ladder);
    EXPECT_EQ(missions->hoursBetweenDailyMissionsResets, 20);
    EXPECT_EQ(ladder->hoursBetweenLoginRewards, 20);
    EXPECT_TRUE(ErrorMentions({"MissionsNoPeriod", "20 is used"}));
    EXPECT_TRUE(ErrorMentions({"LadderNegativePeriod", "20 is used"}));
    // An untouched ladder normally has its first step ready at once, but with no steps there is
    // nothing to claim, so the fallback period does not make it due.
    EXPECT_FALSE(LoginRewardsController::IsRewardDue(*ladder)) << "an empty ladder is finished";
}

}  // namespace
