// The player's profile on the shipped scene: the name rules, typing a name, choosing a flag
// and a portrait, and all three kept across a restart.
#include "platform/services/TableLocalizationService.h"
#include "platform/ui/TextInput.h"
#include "ranking/PlayerName.h"
#include "ranking/RankingFixture.h"
#include "save/PlayerPrefKeys.h"

#include <string>
#include <vector>

namespace {

using Casual::Leaderboard::Scripts::PlayerName;

// The std::string fill constructor repeats a single byte, so this appends whole strings instead: a
// two-byte character such as é can be laid out 20 times. Zero or negative times gives an empty
// string.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(PlayerNameTest, ANameIsTrimmedCleanedAndCutToSixteenCharacters) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    // Some rows pin an order of steps. In "ABCDEFGHIJKLMNO PQR" the sixteenth character is the
    // space, and 15 letters are expected, so ends are trimmed after the cut too. Control
    // characters vanish without leaving a space: "Ann\tie" becomes "Annie", and an escape sequence
    // loses only its escape byte. The literal is split before "e" because a hex escape takes in
    // every hex digit that follows, and "\x9fe" would be read as one escape.
    const std::vector<Case> cases = {
        {"", ""},
        {"     ", ""},
        {"  Sam   Lee  ", "Sam   Lee"},
        {std::string(40, 'A'), std::string(16, 'A')},
        {"ABCDEFGHIJKLMNO PQR", "ABCDEFGHIJKLMNO"},  // the cut lands on a space
        {"Ann\tie\n\r", "Annie"},
        {"\x1b[1mBold\x7f", "[1mBold"},
        {"Ren\xc2\x85\xc2\x9f"
         "e",
         "Rene"},  // C1 control characters
        {"Bad\xff\xfe"
         "Name\xe2\x82",
         "BadName"},                                               // broken UTF-8
        {"\xc3\x89lodie Zo\xc3\xab", "\xc3\x89lodie Zo\xc3\xab"},  // Élodie Zoë
        {Repeat("\xc3\xa9", 20), Repeat("\xc3\xa9", 16)},          // counted in characters, not bytes
        {"\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe8\xb5\xb0\xe8\x80\x85",
         "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe8\xb5\xb0\xe8\x80\x85"},
        {"\xd0\x90\xd0\xbd\xd1\x8f \xf0\x9f\x91\x9f", "\xd0\x90\xd0\xbd\xd1\x8f \xf0\x9f\x91\x9f"},  // Аня 👟
        {"\xe3\x80\x80Mika\xc2\xa0", "Mika"},  // ideographic and no-break spaces
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every failing row, each
    // named by its typed text.
    for (const Case& c : cases) EXPECT_EQ(PlayerName::Clean(c.typed), c.kept) << "typed: " << c.typed;
}

// The scene is not loaded in SetUp: each test calls LoadGame itself, after setting the language or
// the stored values that the scene should start with.
class PlayerProfileTest : public TestSupport::RankingFixture {
protected:
    // Needs the open menu that LoadGame ends on. A failed ASSERT here leaves only this helper, and
    // the calling test carries on.
    void OpenProfile() {
        Tap("UICanvas/MenuPanel/Top/LeaderboardButton");
        Tap(board_->customizationButton->Node());
        ASSERT_TRUE(profile_->Node().ActiveInHierarchy());
    }
    // Only the scene is replaced; the saved preferences are left alone, so a choice seen
    // afterwards must have come from them. LoadGame looks up board_, profile_ and the others
    // again, and a panel or cell reference taken before this call belongs to the cleared scene.
    void Restart() {
        engine_.MainScene().Clear();
        Frames(1);
        LoadGame();
    }
    // Goes through profile_ on each call, so it finds the field of the current scene after a
    // Restart as well.
    Platform::TextInput& Field() { return *profile_->nameSelectionPanel->inputField; }
    UI::Leaderboard::LeaderboardItem& Preview() { return *profile_->nameSelectionPanel->leaderboardItemFake; }
};

TEST_F(PlayerProfileTest, ANewPlayerIsCalledYouInTheirLanguageWithTheFirstFlagAndPortrait) {
    auto tables = std::make_unique<Platform::TableLocalizationService>();
    ASSERT_TRUE(tables->SetLanguage("de"));
    // Replaces the English tables set by the fixture's constructor, and must come before LoadGame
    // so that the scene starts in German.
    Platform::Services::SetLocalization(std::move(tables));
    LoadGame();
    const auto& data = *profile_->flagSelectionPanel->leaderboardData;
    for (UI::Leaderboard::LeaderboardItem* row : {board_->player.Get(), &Preview()}) {
        EXPECT_EQ(row->nameText->text, "Du");
        EXPECT_EQ(row->countryFlag->sprite, data.countryFlags[0]);
        EXPECT_EQ(row->playerIcon->sprite, data.playerFakeIcons[0]);
    }
    EXPECT_EQ(Find("UICanvas/Leaderboard/Card/Title")->GetComponent<Platform::TextLabel>()->text,
              "Bestenliste");
    EXPECT_EQ(leagues_->leagueNameText->text, "Bronzeliga");
}

TEST_F(PlayerProfileTest, TypingAChoiceOfFlagAndPortraitShowOnBothRowsAtOnceAndSurviveARestart) {
    LoadGame();
    OpenProfile();
    // The name page: opening it brings up the keyboard, each time.
    int keyboards = 0;
    // Only activations are counted; the hook's call for a closing keyboard adds 0.
    Platform::UiSystem::Get().SetTextInputHook([&](bool active) { keyboards += active ? 1 : 0; });
    Tap(profile_->nameButton->Node());
    EXPECT_TRUE(Field().IsFocused());
    EXPECT_EQ(keyboards, 1);
    EXPECT_EQ(Field().Text(), "") << "a new player types into an empty field";
    // No button confirms the text: the checks below expect it stored and shown on both rows
    // straight after typing. The 16 characters kept end inside "TABLE", and the quote and
    // semicolon count like any others.
    Platform::UiSystem::Get().TextEntered("O'Brien; DROP TABLE prefs --");
    EXPECT_EQ(Save::PlayerPrefKeys::GetPlayerName(), "O'Brien; DROP TA")
        << "stored as typed, cut to 16 characters";
    EXPECT_EQ(board_->player->nameText->text, "O'Brien; DROP TA");
    EXPECT_EQ(Preview().nameText->text, "O'Brien; DROP TA");
    // Leaves the name page and comes back, so a keyboard that opened only on the first visit would
    // leave the count at 1.
    Tap(profile_->flagButton->Node());
    Tap(profile_->nameButton->Node());
    EXPECT_EQ(keyboards, 2);

    // The flag page: cell 5 takes the mark from cell 0.
    Tap(profile_->flagButton->Node());
    auto& flags = *profile_->flagSelectionPanel;
    // Stops the test here if the grid is short, since the lines below index cells 0 and 5
    // directly.
    ASSERT_EQ(flags.Cells().size(), 16u);
    EXPECT_TRUE(flags.Cells()[0]->selected->ActiveSelf());
    Tap(flags.Cells()[5]->Node());
    EXPECT_FALSE(flags.Cells()[0]->selected->ActiveSelf());
    EXPECT_TRUE(flags.Cells()[5]->selected->ActiveSelf());
    // The stored value is the cell's index, which is also the index into countryFlags.
    EXPECT_EQ(Save::PlayerPrefKeys::GetSelectedCountry(), 5);
    const auto& data = *flags.leaderboardData;
    EXPECT_EQ(board_->player->countryFlag->sprite, data.countryFlags[5]);
    EXPECT_EQ(Preview().countryFlag->sprite, data.countryFlags[5]);

    // The portrait page.
    Tap(profile_->iconButton->Node());
    auto& portraits = *profile_->iconSelectionPanel;
    ASSERT_EQ(portraits.Cells().size(), 12u);
    Tap(portraits.Cells()[7]->Node());
    EXPECT_EQ(Save::PlayerPrefKeys::GetSelectedIcon(), 7);
    EXPECT_EQ(board_->player->playerIcon->sprite, data.playerFakeIcons[7]);
    EXPECT_EQ(Preview().playerIcon->sprite, data.playerFakeIcons[7]);

    // The three choices were already stored and shown before this tap, so here it only has to
    // close the profile and leave the board open.
    Tap(profile_->applyButton->Node());
    EXPECT_FALSE(profile_->Node().ActiveInHierarchy());
    EXPECT_TRUE(board_->Node().ActiveInHierarchy());

    Restart();
    EXPECT_EQ(board_->player->nameText->text, "O'Brien; DROP TA");
    EXPECT_EQ(board_->player->countryFlag->sprite, data.countryFlags[5]);
    EXPECT_EQ(board_->player->playerIcon->sprite, data.playerFakeIcons[7]);
    // Both cells are checked: the mark must be on the stored cell 5 and must not also appear on
    // the default cell 0.
    EXPECT_TRUE(profile_->flagSelectionPanel->Cells()[5]->selected->ActiveSelf());
    EXPECT_FALSE(profile_->flagSelectionPanel->Cells()[0]->selected->ActiveSelf());
}

TEST_F(PlayerProfileTest, AnEmptiedNameShowsAsYouAndAStoredIndexOutsideThePoolMarksNothing) {
    // Both bad values go in before the scene loads, so the board and the profile are built from
    // them. Index 99 lies past the 16 flag cells, and the name has nothing but white space, which
    // cleans to an empty one.
    Save::PlayerPrefKeys::SetSelectedCountry(99);
    Save::PlayerPrefKeys::SetPlayerName("\n\t  ");
    LoadGame();
    EXPECT_EQ(board_->player->nameText->text, "You");
    auto& flags = *profile_->flagSelectionPanel;
    // The index is not pulled back to the first or last cell: no cell is marked and Selected() is
    // null.
    for (const auto& cell : flags.Cells()) EXPECT_FALSE(cell->selected->ActiveSelf());
    EXPECT_EQ(flags.Selected(), nullptr);
    OpenProfile();
    Tap(profile_->flagButton->Node());
    // A choice made from this state has no earlier cell to take the mark from, and must still be
    // stored and shown.
    Tap(flags.Cells()[2]->Node());
    EXPECT_EQ(Save::PlayerPrefKeys::GetSelectedCountry(), 2);
    EXPECT_EQ(board_->player->countryFlag->sprite, flags.leaderboardData->countryFlags[2]);

    Tap(profile_->nameButton->Node());
    // "Kim" goes in first so that the stored name has something to lose. The name was blank from
    // the start, so without this step the check for an empty one could pass even if the blank edit
    // were ignored.
    Field().SetText("Kim");
    Field().SetText("   ");
    EXPECT_EQ(Save::PlayerPrefKeys::GetPlayerName(), "");
    EXPECT_EQ(board_->player->nameText->text, "You");
    // Ending the edit must leave the field empty, with neither the three typed spaces nor "You" as
    // real text that the player would have to delete.
    Field().DeactivateInputField();
    EXPECT_EQ(Field().Text(), "") << "the field's placeholder says You";
}

}  // namespace
