// The finish: the jump onto the podium, the verdicts one by one, and the result.
#include "game/Finish.h"
#include "game/MatchedUpgrades.h"
#include "game/ShoeFixture.h"
#include "platform/tween/TweenManager.h"
#include "save/LevelSaveData.h"

namespace ShoeTests {
namespace {

// A verdict with the moment it was announced, so that both the content and the rhythm of the
// judging can be checked.
struct Timed {
    Verdict verdict;
    double at;  // seconds after the contact
};

class FinishFixture : public ShoeFixture {
protected:
    // Each handler only records what it is told. The tests then compare whole lists, which also
    // catches an event raised twice or one that should not have come.
    FinishFixture() {
        Game::EventManager::UpdateComparisonPanel.Subscribe(
            this, [this](int value, bool matched, std::string text) {
                verdicts_.push_back({{value, matched, std::move(text)}, Now()});
            });
        Game::EventManager::FinishStage.Subscribe(this, [this] { finishStageAt_.push_back(Now()); });
        Game::EventManager::UpdateGoldCount.Subscribe(this,
                                                      [this](float amount) { gold_.push_back(amount); });
        Game::EventManager::GameplayFinished.Subscribe(this, [this](bool success) {
            finished_.push_back(success);
            finishedAt_ = Now();
        });
    }

    // Counts from contactAt_, which stays 0 until a test sets it. Times are meaningful only in
    // tests that store the contact.
    double Now() { return engine_.Time().time - contactAt_; }

    // The run starts, the shoe meets the finish line on the next frame, and the finish is
    // left to judge until the run has ended (or 20 seconds have passed).
    void RunIntoTheFinish() {
        gameplay_->StartGameplay();
        // The finish line is placed onto the shoe once the run is going; the contact itself
        // happens in the frame that follows, and the clock is read right after it.
        finishLine_ = PlaceOnShoe("FinishLine", "Line");
        Frames(1);
        contactAt_ = engine_.Time().time;
        // Stops at the first end of the run, or after 1200 frames, so a finish that never decides
        // fails the checks instead of hanging the test.
        for (int i = 0; i < 20 * 60 && finished_.empty(); ++i) Frames(1);
    }

    std::vector<Verdict> Verdicts() const {
        std::vector<Verdict> v;
        for (const auto& t : verdicts_) v.push_back(t.verdict);
        return v;
    }

    // Whether the shoe still turns on the podium.
    bool StillSpinning() {
        const Platform::Quat before = shoeNode_->LocalRotation();
        Frames(5);
        return Platform::Angle(before, shoeNode_->LocalRotation()) > 0.1f;
    }

    SceneNode* finishLine_ = nullptr;
    double contactAt_ = 0;
    std::vector<Timed> verdicts_;
    std::vector<double> finishStageAt_;
    std::vector<float> gold_;
    std::vector<bool> finished_;
    double finishedAt_ = -1;
};

constexpr double kFrame = 1.0 / 60.0;

// One run followed from start to end. Of the four things judged, the front and the colour are
// right, the side is wrong and the back is missing: 25, 25, 25, 50. That is enough to win.
TEST_F(FinishFixture, TheWorkedExampleLandsAtTwoSecondsJudgesEveryOneAndAHalfAndWins) {
    Give("TankFront", "Front");
    Give("PikachuSide", "Side");
    shoe_->OnEnterColorGate(red_);
    ASSERT_EQ(RunMoney(), 20);

    gameplay_->StartGameplay();
    finishLine_ = PlaceOnShoe("FinishLine", "Line");
    Frames(1);
    contactAt_ = engine_.Time().time;
    SceneNode* podium = finishLine_->Find("Podium");

    // Just short of the 2 second jump. Another 0.1 seconds and one spare frame for rounding bring
    // the shoe onto the podium.
    Seconds(1.9f);
    EXPECT_TRUE(verdicts_.empty()) << "still in the air";
    EXPECT_TRUE(finishStageAt_.empty());
    Seconds(0.1f);
    Frames(1);
    EXPECT_NEAR(glm::distance(shoeNode_->Position(), podium->Position()), 0.0f, 1e-3)
        << "landed on the podium";
    // The stage event comes at the landing and not at the contact, and the first verdict comes
    // with it.
    ASSERT_EQ(finishStageAt_.size(), 1u);
    EXPECT_NEAR(finishStageAt_[0], 2.0, kFrame + 1e-6);
    EXPECT_EQ(cameras_->finishCamera->lookAt.Get(), base_)
        << "the finish camera looks at the shoe's parent node";
    EXPECT_EQ(mover_->_currentSpeed, 0);
    EXPECT_TRUE(StillSpinning());

    for (int i = 0; i < 10 * 60 && finished_.empty(); ++i) Frames(1);

    const std::vector<Verdict> expected{
        {25, true, "Front"}, {25, false, "Side"}, {25, false, "Back"}, {50, true, "Color"}};
    EXPECT_EQ(Verdicts(), expected);
    // The landing at 2.0, then a step of 1.5 seconds for each further verdict.
    const double when[] = {2.0, 3.5, 5.0, 6.5};
    for (size_t i = 0; i < verdicts_.size() && i < 4; ++i)
        EXPECT_NEAR(verdicts_[i].at, when[i], kFrame + 1e-6) << "verdict " << i;
    // The 20 collected before the run is announced once, as one amount.
    EXPECT_EQ(gold_, std::vector<float>{20});
    EXPECT_EQ(finished_, std::vector<bool>{true});
    // The colour is judged at 6.5, and the result follows one more step later, at 8.0. Two frames
    // are allowed because the steps add up their rounding.
    EXPECT_NEAR(finishedAt_, 8.0, 2 * kFrame + 1e-6) << "decided 1.5 s after the colour";
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
    EXPECT_FALSE(StillSpinning()) << "a win stops every tween";
    EXPECT_EQ(Platform::TweenManager::Get().ActiveCount(), 0u);
}

// Guards the finish against being entered twice: a second pass would raise the stage event again
// or add to the four verdicts.
TEST_F(FinishFixture, ASecondContactJudgesNothingMore) {
    Give("TankFront", "Front");
    shoe_->OnEnterColorGate(red_);
    gameplay_->StartGameplay();
    finishLine_ = PlaceOnShoe("FinishLine", "Line");
    Frames(1);
    SceneNode* line = finishLine_->Find("Line");
    // Switching the line off for a frame ends the contact, so switching it on again makes a new
    // one while the first finish is still being judged.
    line->SetActive(false);
    Frames(1);
    line->SetActive(true);  // the shoe, still on the line, enters it again
    for (int i = 0; i < 15 * 60 && finished_.empty(); ++i) Frames(1);
    EXPECT_EQ(finishStageAt_.size(), 1u);
    EXPECT_EQ(verdicts_.size(), 4u);
}

// The run can be ended by something else while the verdicts are still coming. The first result
// then stands: no second result, no gold, and the shoe's spin goes on.
TEST_F(FinishFixture, AWinAfterTheRunHasAlreadyFailedAnnouncesNothingAndStopsNothing) {
    Give("TankFront", "Front");
    Give("SharkSide", "Side");
    shoe_->OnEnterColorGate(red_);
    gameplay_->StartGameplay();
    PlaceOnShoe("FinishLine", "Line");
    Frames(1);
    // Three seconds in, only the verdict at 2.0 has been given; the one at 3.5 is still to come
    // when the run is failed.
    Seconds(3);
    gameplay_->FinishGameplay(false);  // as the loss of the last attachment would
    for (int i = 0; i < 10 * 60 && verdicts_.size() < 4; ++i) Frames(1);
    // Longer than the 1.5 seconds between the colour and the decision, so a late win would have
    // shown up by now.
    Seconds(2);
    // Front and side are right, the back is missed and the colour is right: 25, 50, 50, 75.
    EXPECT_EQ(verdicts_.back().verdict, (Verdict{75, true, "Color"})) << "the judging itself plays out";
    EXPECT_EQ(finished_, std::vector<bool>{false});
    EXPECT_TRUE(gold_.empty());
    EXPECT_TRUE(StillSpinning());
}

struct Taken {
    const char* attachment;
    const char* slot;
};

struct FinishCase {
    const char* name;
    const char* level;               // the level record the shoe is built for
    std::vector<Taken> attachments;  // in the order taken
    const char* colour;              // the last gate's material, or none
    // The list is dropped after the attachments are taken, so the shoe reaches the finish with a
    // broken reference and not merely with nothing on it.
    bool withoutAttachmentList;      // the shoe lost its Upgrades reference
    std::vector<Verdict> verdicts;
    bool success;
};

class FinishVerdictTest : public FinishFixture, public ::testing::WithParamInterface<FinishCase> {};

// Runs the whole finish for each row and compares the verdicts, their timing, the result, the gold
// and the spin. The preparation has to keep its order: level, shoe, attachments, gate, run.
TEST_P(FinishVerdictTest, JudgesByLocationThenTypeThenColour) {
    const FinishCase& c = GetParam();
    // Only the row without the list expects an error in the log, and the last check requires that
    // error to be there.
    allowErrors_ = c.withoutAttachmentList;
    // Both sides are compared as text; comparing the two char pointers would test addresses
    // instead.
    if (std::string(c.level) != "levels/Target") {
        levels_->activeLevelData = Platform::AssetCache::Load<LevelData>(c.level);
        // The fixture's shoe was made for the default level. It is destroyed and given a frame to
        // go before another is spawned with the new level record already in place.
        Platform::Destroy(player_);
        Frames(1);
        SpawnShoe();
    }
    for (const Taken& t : c.attachments) Give(t.attachment, t.slot);
    if (c.colour) shoe_->OnEnterColorGate(LoadMaterial(c.colour));
    if (c.withoutAttachmentList) shoe_->upgrades = nullptr;

    RunIntoTheFinish();

    EXPECT_EQ(Verdicts(), c.verdicts);
    // The step does not depend on the outcome: a row with five verdicts gives its last at 2.0 +
    // 1.5 * 4 = 8.0 seconds.
    for (size_t i = 0; i < verdicts_.size(); ++i)
        EXPECT_NEAR(verdicts_[i].at, 2.0 + 1.5 * static_cast<double>(i), kFrame + 1e-6) << "verdict " << i;
    ASSERT_EQ(finished_, std::vector<bool>{c.success});
    EXPECT_EQ(gold_.size(), c.success ? 1u : 0u) << "the money goes to the success screen only";
    EXPECT_EQ(StillSpinning(), !c.success) << "a failed run leaves the shoe spinning";
    EXPECT_EQ(ErrorMentions({"'upgrades' is not set"}), c.withoutAttachmentList);
}

// Each match adds 25, also on the level with a single target, and a miss leaves the total as it
// was. In these rows 50 or more wins and 25 or less loses. Missed targets are listed only when the
// shoe carries a different number of attachments than the level has targets: two front pieces
// against three targets bring up Side and Back, while three pieces against three targets say
// nothing of the missing back. The colour comes last in every row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishVerdictTest,
    ::testing::Values(
        FinishCase{"AllCorrect",
                   "levels/Target",
                   {{"TankFront", "Front"}, {"SharkSide", "Side"}, {"ScorpionBack", "Back"}},
                   "materials/red",
                   false,
                   {{25, true, "Front"}, {50, true, "Side"}, {75, true, "Back"}, {100, true, "Color"}},
                   true},
        FinishCase{"OnlyTheColour",
                   "levels/Target",
                   {{"CharizardFront", "Front"}, {"PikachuSide", "Side"}, {"TankBack", "Back"}},
                   "materials/red",
                   false,
                   {{0, false, "Front"}, {0, false, "Side"}, {0, false, "Back"}, {25, true, "Color"}},
                   false},
        FinishCase{"TwoCopiesOfTheFrontScoreTwice",
                   "levels/Target",
                   {{"TankFront", "Front"}, {"TankFront", "Front"}},
                   "materials/red",
                   false,
                   {{25, true, "Front"},
                    {50, true, "Front"},
                    {50, false, "Side"},
                    {50, false, "Back"},
                    {75, true, "Color"}},
                   true},
        FinishCase{"OneCorrectOfTwoWithAMissedTargetLoses",
                   "levels/Target",
                   {{"TankFront", "Front"}, {"PikachuSide", "Side"}},
                   "materials/blue",
                   false,
                   {{25, true, "Front"}, {25, false, "Side"}, {25, false, "Back"}, {25, false, "Color"}},
                   false},
        FinishCase{"EqualCountsSkipTheMissedTargets",
                   "levels/Target",
                   {{"TankFront", "Front"}, {"CharizardFront", "Front"}, {"SharkSide", "Side"}},
                   "materials/red",
                   false,
                   {{25, true, "Front"}, {25, false, "Front"}, {50, true, "Side"}, {75, true, "Color"}},
                   true},
        FinishCase{"AnAttachmentNoTargetPlacesGetsNoVerdict",
                   "levels/FrontOnly",
                   {{"SharkSide", "Side"}, {"TankFront", "Front"}},
                   "materials/red",
                   false,
                   {{25, true, "Front"}, {50, true, "Color"}},
                   true},
        FinishCase{"NothingTakenAndNoGate",
                   "levels/Target",
                   {},
                   nullptr,
                   false,
                   {{0, false, "Front"}, {0, false, "Side"}, {0, false, "Back"}, {0, false, "Color"}},
                   false},
        FinishCase{"AShoeWithoutItsListIsJudgedAsCarryingNothing",
                   "levels/Target",
                   {{"TankFront", "Front"}},
                   "materials/red",
                   true,
                   {{0, false, "Front"}, {0, false, "Side"}, {0, false, "Back"}, {25, true, "Color"}},
                   false}),
    [](const ::testing::TestParamInfo<FinishCase>& testInfo) { return std::string(testInfo.param.name); });

class MatchedUpgradesTest : public ShoeFixture {};

// Fades by time, not by call: halfway through the half second the label must be partly visible,
// and at 0.5 seconds fully so.
TEST_F(MatchedUpgradesTest, TheLabelTakesTheTextAndFadesInOverHalfASecond) {
    auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/items/Icon");
    SceneNode* icon = Platform::Instantiate(*tpl);
    auto* label = icon->GetComponent<Platform::TextLabel>();
    icon->GetComponent<MatchedUpgrades>()->UpdateUpgradeText("Side");
    EXPECT_EQ(label->Text(), "Side");
    Seconds(0.25f);
    EXPECT_GT(label->Alpha(), 0.0f);
    EXPECT_LT(label->Alpha(), 1.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);
}

}  // namespace
}  // namespace ShoeTests
