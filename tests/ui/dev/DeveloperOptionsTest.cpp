// What each developer entry does to the run, and how the card opens: keys on a desktop,
// three quick taps in the top-left corner on a phone.
#include "DevOptionsFixture.h"

#include "game/EventManager.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "save/LevelSaveData.h"
#include "save/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace DevTests {
namespace {

using Game::EventManager;
using Game::GameState;
using Platform::Key;
using Platform::ProgressionRecord;
using Platform::ProgressionStatus;
using Platform::Vec2;
using Save::LevelSaveData;

// Records GameplayFinished results in order and counts LevelLoaded from here on; the base
// constructor has already run its first frame by then.
class DeveloperOptionsTest : public DevOptionsFixture {
protected:
    DeveloperOptionsTest() {
        EventManager::GameplayFinished.Subscribe(this, [this](bool s) { finished_.push_back(s); });
        EventManager::LevelLoaded.Subscribe(this, [this] { ++loaded_; });
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use options
    // without checking it again.
    void SetUp() override {
        ASSERT_NE(options, nullptr) << "the overlay template did not load";
        ASSERT_TRUE(loadErrors_.empty()) << loadErrors_.front();
    }
    void OpenCard() {
        options->Open();
        ASSERT_TRUE(options->IsOpen());
    }
    // Presses the button directly, without a pointer. On an unknown path the assertion leaves this
    // helper before the null is used, but the calling test goes on.
    void Press(const char* path) {
        Platform::Button* b = ButtonAt(path);
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
    void TypeLevel(const std::string& text) { options->levelInput->SetText(text); }

    std::vector<bool> finished_;
    int loaded_ = 0;
};

TEST_F(DeveloperOptionsTest, NextAndRestartEndTheRunningLevelAsWonAndAsLost) {
    StartRun();
    OpenCard();
    Press("Card/NextLevel");
    EXPECT_EQ(LevelSaveData::GetLevel(), 2);  // raised at once, the result follows a frame later
    EXPECT_FALSE(options->IsOpen());
    Frames(1);
    EXPECT_EQ(finished_, std::vector<bool>{true});
    EXPECT_EQ(manager_->CurrentGameState(), GameState::FinishSuccess);

    manager_->ReturnMenu();
    manager_->CheckConnectionAndStartGameplay();
    OpenCard();
    Press("Card/RestartLevel");
    Frames(1);
    EXPECT_EQ(finished_, (std::vector<bool>{true, false}));
    EXPECT_EQ(manager_->CurrentGameState(), GameState::FinishFail);
    EXPECT_EQ(LevelSaveData::GetLevel(), 2);
    const auto& p = analytics_->Progressions();
    ASSERT_EQ(p.size(), 4u);
    // Four records for two runs, with each result second in its pair. This one still names level
    // 1, although the stored level was already 2 when the run ended.
    EXPECT_EQ(p[1], (ProgressionRecord{ProgressionStatus::Complete, "1"}));
    EXPECT_EQ(p[3], (ProgressionRecord{ProgressionStatus::Fail, "2"}));
}

TEST_F(DeveloperOptionsTest, NextAndRestartWithoutARunLeaveEverythingAsItIs) {
    ToMenu();
    OpenCard();
    Press("Card/NextLevel");
    Press("Card/RestartLevel");
    // With a run the result comes a frame later, so two frames go by before its absence is
    // checked.
    Frames(2);
    EXPECT_TRUE(finished_.empty());
    EXPECT_TRUE(analytics_->Progressions().empty());
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    EXPECT_EQ(manager_->CurrentGameState(), GameState::Menu);
    EXPECT_TRUE(options->IsOpen());
}

TEST_F(DeveloperOptionsTest, PreviousLevelStepsBackAndShowsTheSuccessScreenAtOnce) {
    LevelSaveData::SetLevel(3);
    // The stored level changed after the fixture had set up the controller, so the index is worked
    // out anew from 3.
    levels->CalculateCurrentLevelIndex();
    ToMenu();
    OpenCard();
    Press("Card/PreviousLevel");
    // No frame is run first: unlike Next, this entry raises the result inside the press.
    EXPECT_EQ(finished_, std::vector<bool>{true});
    EXPECT_EQ(manager_->CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(LevelSaveData::GetLevel(), 2);
    EXPECT_EQ(levels->CurrentLevelIndex(), 1);
    EXPECT_TRUE(analytics_->Progressions().empty());
    ASSERT_EQ(haptics_->Played().size(), 1u);
    EXPECT_FALSE(options->IsOpen());
}

TEST_F(DeveloperOptionsTest, GoToLevelDuringARunEndsItAsWonAndPlaysTheChosenLevelNext) {
    StartRun();
    OpenCard();
    TypeLevel("4");
    Press("Card/Go");
    EXPECT_EQ(LevelSaveData::GetLevel(), 4);
    EXPECT_FALSE(options->IsOpen());
    Frames(1);
    EXPECT_EQ(finished_, std::vector<bool>{true});
    EXPECT_EQ(manager_->CurrentGameState(), GameState::FinishSuccess);

    manager_->ReturnMenu();
    EXPECT_EQ(levels->activeLevelData, levels_[3]);
    // Still 4 after the win: the usual step to the next level is not added on top of the chosen
    // one.
    EXPECT_EQ(LevelSaveData::GetLevel(), 4);
}

TEST_F(DeveloperOptionsTest, GoToLevelInTheMenuStoresTheNumberAndRebuildsTheShownLevel) {
    ToMenu();
    OpenCard();
    EXPECT_EQ(options->levelInput->Text(), "1");
    TypeLevel("5");
    Press("Card/Go");
    Frames(1);
    EXPECT_EQ(LevelSaveData::GetLevel(), 5);  // not 4: no run finished to step it on
    EXPECT_TRUE(finished_.empty());
    EXPECT_EQ(loaded_, 1);
    EXPECT_EQ(levels->activeLevelData, levels_[4]);
    EXPECT_EQ(manager_->CurrentGameState(), GameState::Menu);

    // Started from here, the chosen level is the one played and won.
    manager_->CheckConnectionAndStartGameplay();
    gameplay_->FinishGameplay(true);
    EXPECT_EQ(analytics_->Progressions().back(), (ProgressionRecord{ProgressionStatus::Complete, "5"}));
}

TEST_F(DeveloperOptionsTest, TheLevelFieldTakesOnlyDigitsAndRefusesNumbersThatAreNoLevel) {
    StartRun();
    OpenCard();
    TypeLevel("1a2");
    EXPECT_EQ(options->levelInput->Text(), "12");
    for (const char* typed : {"", "0", "000"}) {
        // Cleared each round so that an error from the round before cannot satisfy the check.
        Platform::Log::ClearErrors();
        TypeLevel(typed);
        Press("Card/Go");
        EXPECT_TRUE(ErrorMentions({"developer options", "is not a level number"})) << '"' << typed << '"';
        EXPECT_EQ(options->levelInput->Text(), "1") << "the field shows the stored level again";
    }
    Platform::Log::ClearErrors();
    // Called directly, as the limit applies to GoToLevel itself and not just to what the field
    // lets through.
    options->GoToLevel(UI::Dev::DeveloperOptions::kMaxLevel + 1);
    EXPECT_TRUE(ErrorMentions({"is not a level number"}));
    // None of the refused numbers ended the run or touched the stored level.
    EXPECT_TRUE(gameplay_->IsActive());
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);

    struct Case {
        const char* text;
        std::optional<int> level;
    };
    // The whole text has to be digits, so "4 " fails on its space and "-3" on its sign. Leading
    // zeros are accepted, and 999999 passes where 1000000 does not. 99999999999 is beyond a 32-bit
    // int and must give no value instead of a wrapped one.
    for (const Case& c :
         {Case{"7", 7}, Case{"007", 7}, Case{"999999", 999999}, Case{"1000000", std::nullopt},
          Case{"-3", std::nullopt}, Case{"99999999999", std::nullopt}, Case{"4 ", std::nullopt}})
        EXPECT_EQ(UI::Dev::DeveloperOptions::ParseLevel(c.text), c.level) << '"' << c.text << '"';
}

TEST_F(DeveloperOptionsTest, ClearPreferencesEmptiesTheStoreAndSaysSoForAMoment) {
    auto& prefs = Platform::PrefStore::Current();
    LevelSaveData::SetLevel(4);
    Save::PlayerPrefKeys::SetCoin(250);
    Save::PlayerPrefKeys::SetIsAudioEnabled(false);
    Save::PlayerPrefKeys::SetPlayerName("Tester");
    // Set straight on the store, to show that clearing is not limited to keys written through the
    // save classes.
    prefs.SetFloat("SomeoneElsesKey", 2.5f);
    ToMenu();
    OpenCard();
    EXPECT_EQ(options->levelInput->Text(), "4");
    Platform::SceneNode* note = options->clearedNote.Get();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->ActiveInHierarchy());

    Press("Card/ClearPreferences");
    for (const char* key : {"Level", "Coin", "IsAudioEnabled", "PlayerName", "SomeoneElsesKey"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(options->levelInput->Text(), "1");
    EXPECT_TRUE(note->ActiveInHierarchy());
    EXPECT_TRUE(options->IsOpen());

    // The note goes by itself, in real time, and showing it wrote nothing back.
    Platform::Time::SetTimeScale(0);
    // 100 frames are about 1.67 s of real time. Game time stands still meanwhile, so a note timed
    // by it would still be showing.
    Frames(100);
    Platform::Time::SetTimeScale(1);
    EXPECT_FALSE(note->ActiveInHierarchy());
    EXPECT_FALSE(prefs.HasKey("Level"));
}

TEST_F(DeveloperOptionsTest, KeysOpenAndCloseTheCard) {
    EXPECT_FALSE(options->IsOpen());
    Key(Key::F2);
    EXPECT_TRUE(options->IsOpen());
    Frames(3);  // a press counts in one frame only
    EXPECT_TRUE(options->IsOpen());
    Key(Key::F2);
    EXPECT_FALSE(options->IsOpen());
    Key(Key::Backquote);
    EXPECT_TRUE(options->IsOpen());

    // While the level is being typed the backquote key is a character, not a shortcut.
    options->levelInput->ActivateInputField();
    Key(Key::Backquote);
    EXPECT_TRUE(options->IsOpen());
    // F2 types no character, so it works even with the field focused, and closing takes the focus
    // away.
    Key(Key::F2);
    EXPECT_FALSE(options->IsOpen());
    EXPECT_FALSE(options->levelInput->IsFocused());

    Key(Key::F2);
    Press("Card/Close");
    EXPECT_FALSE(options->IsOpen());
}

TEST_F(DeveloperOptionsTest, ThreeQuickTapsInTheTopLeftCornerOpenTheCard) {
    // Half the reference size: the 120-unit corner is 60 pixels here.
    Platform::UiSystem::Get().SetScreenSize(Vec2(540, 960));
    // 30 pixels from the left and 960 - 930 = 30 from the top, so 60 units each way.
    const Vec2 corner(30, 930);
    struct Case {
        const char* what;
        std::vector<Vec2> taps;
        int framesApart;
        bool opens;
    };
    // The edge case ends with a tap 58 pixels in on both axes, 116 of the 120 units. Its taps are
    // 28 frames apart, 0.467 s, and still count; at 33 frames, 0.55 s, they do not.
    const Case cases[] = {
        {"three quick taps in the corner", {corner, corner, corner}, 10, true},
        {"the last tap at the edge of the corner", {corner, corner, Vec2(58, 902)}, 28, true},
        {"three taps in the middle", {Vec2(270, 480), Vec2(270, 480), Vec2(270, 480)}, 10, false},
        {"three taps 80 pixels in: 160 units", {Vec2(80, 930), Vec2(80, 930), Vec2(80, 930)}, 10, false},
        {"three taps too slow", {corner, corner, corner}, 33, false},
        {"a tap elsewhere breaks the row", {corner, corner, Vec2(270, 480), corner}, 10, false},
        {"two taps only", {corner, corner}, 10, false},
    };
    for (const Case& c : cases) {
        // All taps of a case are queued up front and then played by the frames below. For three
        // taps 10 frames apart the last finger lifts at frame 21 of the 32 run.
        for (size_t i = 0; i < c.taps.size(); ++i) Tap(c.taps[i], static_cast<int>(i) * c.framesApart);
        Frames(static_cast<int>(c.taps.size()) * c.framesApart + 2);
        EXPECT_EQ(options->IsOpen(), c.opens) << c.what;
        options->Close();
        Frames(60);  // long enough that the next case starts a new row
    }
}

TEST_F(DeveloperOptionsTest, CornerTapsStillReachTheGame) {
    // A control of the game's own UI lying in the corner gets every tap.
    Platform::SceneNode* under = canvasNode->CreateChild("CornerButton");
    // First among its siblings, the button lies behind the overlay, so a tap reaches it only if
    // the overlay lets it through.
    under->SetSiblingIndex(0);
    auto* rect = under->AddComponent<Platform::UiRect>();
    // Anchors and pivot at (0, 1) pin the button to the top left. At 200 units each way it is
    // larger than the 120-unit corner.
    rect->SetAnchorMin(Vec2(0, 1));
    rect->SetAnchorMax(Vec2(0, 1));
    rect->SetPivot(Vec2(0, 1));
    rect->SetSizeDelta(Vec2(200, 200));
    under->AddComponent<Platform::UiImage>();
    int clicks = 0;
    under->AddComponent<Platform::Button>()->onClick.Subscribe(this, [&] { ++clicks; });
    Frames(1);

    for (int i = 0; i < 3; ++i) Tap(Vec2(40, 1880), i * 10);
    Frames(32);
    EXPECT_TRUE(options->IsOpen());
    // The third tap counts too, although it is the one that opens the card.
    EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace DevTests
