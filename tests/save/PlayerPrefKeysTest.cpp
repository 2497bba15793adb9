/*
 * Checks how player settings are read, defaulted and written through two accessor classes that
 * work on one shared preference store. The tests go through an accessor on one side and the raw
 * store on the other, which pins the exact key as well as the value. The main distinction is
 * between getters that write their default on a first read, such as level, coins and dates, and
 * getters that only return it. Because reads can change the store, the order of calls inside a
 * test matters. Date defaults are computed from the fixture's clock, which some tests move by
 * hand.
 */
#include "platform/store/PrefStore.h"
#include "platform/store/ScopedStore.h"
#include "save/LevelSaveData.h"
#include "save/PlayerPrefKeys.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

using Platform::DateTime;
using Platform::PrefStore;
using Save::LevelSaveData;
using Save::PlayerPrefKeys;

namespace {

// The store outlives the engine, so nothing the engine's teardown writes leaks elsewhere.
struct WithStore {
    Platform::ScopedStore store;
};

// WithStore has to stay the first base: bases are constructed in the order listed and destroyed in
// reverse, so the store is there before the engine starts and until it has shut down.
class PlayerPrefKeysTest : public WithStore, public TestSupport::EngineFixture {
protected:
    // The translator is set through a static call and would carry over into the next test of the
    // process. Clearing it here works even when a failed assertion ended the test early.
    ~PlayerPrefKeysTest() override { PlayerPrefKeys::SetTranslator(nullptr); }

    // Members are initialised after the bases, so Current() is asked once the scoped store exists.
    PrefStore& prefs_ = PrefStore::Current();
    // Several tests compare with this instant without setting the clock, so it has to match the
    // time at which the fixture's clock starts.
    const DateTime now_ = DateTime::FromFields(2026, 3, 1, 12, 0, 0);
};

TEST_F(PlayerPrefKeysTest, AFreshInstallIsOnLevelOneAndNeverGoesBelowIt) {
    EXPECT_FALSE(prefs_.HasKey("Level"));
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    // The read above stored the default, so the key now exists although nothing set a level.
    EXPECT_TRUE(prefs_.HasKey("Level"));
    EXPECT_EQ(prefs_.GetInt("Level"), 1);

    // At the floor a decrease returns 1 instead of 0. The following calls build on each other
    // through the store: 1 to 2, to 3 by the other class, and back to 2.
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), 1);
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), 2);
    EXPECT_EQ(PlayerPrefKeys::IncreaseLevel(), 3) << "both classes share the key";
    EXPECT_EQ(PlayerPrefKeys::GetLevel(), 3);
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), 2);
    // Whatever is made of the 0, the decrease after it still has to give 1.
    LevelSaveData::SetLevel(0);
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), 1);
}

TEST_F(PlayerPrefKeysTest, MissingDatesAreWrittenOnceOnTheFirstRead) {
    struct Case {
        const char* key;
        std::function<DateTime()> get;
        // How far before the clock's time the default lies. With 3 and a clock at noon on 1 March
        // 2026 it is noon on 26 February, as that February has 28 days.
        int daysBack;
    };
    const Case cases[] = {
        {"LastWheelRewardDate", PlayerPrefKeys::GetLastWheelRewardDate, 3},
        {"LastLoginRewardClaimDate", PlayerPrefKeys::GetLastLoginRewardClaimDate, 0},
        {"LastDailyMissionsResetDate", PlayerPrefKeys::GetLastDailyMissionsResetDate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The previous case moved the clock on by an hour, and the default depends on the time of
        // the first read, so the clock is set anew.
        clock_->Set(now_);
        const DateTime expected = now_.AddDays(-c.daysBack);
        EXPECT_EQ(c.get(), expected);
        EXPECT_EQ(prefs_.GetString(c.key), expected.ToText());

        // A default computed now would come out an hour later, so getting the old date again
        // proves that the first read stored it.
        clock_->Advance(3600);
        EXPECT_EQ(c.get(), expected) << "the stored date, not a new one";
    }
    // A literal pins the stored text layout on its own, without relying on ToText as the loop
    // does.
    EXPECT_EQ(prefs_.GetString("LastWheelRewardDate"), "2026-02-26 12:00:00");
}

TEST_F(PlayerPrefKeysTest, ADateThatDoesNotParseIsReplacedByTheDefault) {
    prefs_.SetString("LastWheelRewardDate", "3/1/2026 12:00:00 PM");
    EXPECT_EQ(PlayerPrefKeys::GetLastWheelRewardDate(), now_.AddDays(-3));
    EXPECT_TRUE(ErrorMentions({"LastWheelRewardDate", "not a date"}));
    // The unreadable text is replaced in the store too, not just in the returned value.
    EXPECT_EQ(prefs_.GetString("LastWheelRewardDate"), "2026-02-26 12:00:00");

    // The odd minutes and seconds show that a date survives to the second, and the clock's step of
    // one day that a readable date is left alone.
    const DateTime claimed = DateTime::FromFields(2026, 2, 27, 9, 15, 30);
    PlayerPrefKeys::SetLastLoginRewardClaimDate(claimed);
    clock_->Advance(86400);
    EXPECT_EQ(PlayerPrefKeys::GetLastLoginRewardClaimDate(), claimed);
}

TEST_F(PlayerPrefKeysTest, BooleansReadTrueOnlyForAStoredOne) {
    struct Case {
        std::string key;
        std::function<bool()> get;
        std::function<void(bool)> set;
        bool whenMissing;
    };
    // A mission flag's key is built from the mission name followed by "Completed", so EarnGold3
    // ends up under EarnGold3Completed. The lambdas bind that name to fit the common signatures.
    const Case cases[] = {
        {"IsAudioEnabled", PlayerPrefKeys::GetIsAudioEnabled, PlayerPrefKeys::SetIsAudioEnabled, true},
        {"DidClaimRewardMultiplier", PlayerPrefKeys::GetDidClaimRewardMultiplier,
         PlayerPrefKeys::SetDidClaimRewardMultiplier, false},
        {"MainMissionRewardClaimed", PlayerPrefKeys::GetMainMissionRewardClaimed,
         PlayerPrefKeys::SetMainMissionRewardClaimed, false},
        {"EarnGold3Completed", [] { return PlayerPrefKeys::GetMissionCompleted("EarnGold3"); },
         [](bool b) { PlayerPrefKeys::SetMissionCompleted("EarnGold3", b); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), c.whenMissing);
        EXPECT_FALSE(prefs_.HasKey(c.key)) << "a default read is not written";
        // 2 and -1 would pass a plain nonzero test, so they catch a getter that merely converts
        // the number to bool.
        for (int stored : {2, -1, 0}) {
            prefs_.SetInt(c.key, stored);
            EXPECT_FALSE(c.get()) << stored;
        }
        prefs_.SetInt(c.key, 1);
        EXPECT_TRUE(c.get());

        c.set(false);
        // The fallback -9 is returned for a missing key, so a setter that wrote nothing cannot
        // pass for a stored 0.
        EXPECT_EQ(prefs_.GetInt(c.key, -9), 0);
        c.set(true);
        EXPECT_EQ(prefs_.GetInt(c.key, -9), 1);
    }
}

TEST_F(PlayerPrefKeysTest, AudioIsOnAgainOnceItsKeyIsGone) {
    PlayerPrefKeys::SetIsAudioEnabled(false);
    EXPECT_FALSE(PlayerPrefKeys::GetIsAudioEnabled());
    // Deleting the key is not the same as storing 0: the getter falls back to its default, which
    // for audio is true.
    prefs_.DeleteKey("IsAudioEnabled");
    EXPECT_TRUE(PlayerPrefKeys::GetIsAudioEnabled());
}

// The layout is what other versions of the game read: every accessor on its exact key.
TEST_F(PlayerPrefKeysTest, EachAccessorUsesItsKeyAndItsDefault) {
    struct Case {
        std::string key;
        std::function<int()> get;
        std::function<void(int)> set;
        int whenMissing;
    };
    const Case cases[] = {
        {"BGMClipIndex", PlayerPrefKeys::GetBGMClipIndex, PlayerPrefKeys::SetBGMClipIndex, 0},
        {"LoginRewardsDay", PlayerPrefKeys::GetLoginRewardsDay, PlayerPrefKeys::SetLoginRewardsDay, 0},
        {"SelectedCountryIndex", PlayerPrefKeys::GetSelectedCountry, PlayerPrefKeys::SetSelectedCountry, 0},
        {"SelectedIconIndex", PlayerPrefKeys::GetSelectedIcon, PlayerPrefKeys::SetSelectedIcon, 0},
        {"Coin", PlayerPrefKeys::GetCoin, PlayerPrefKeys::SetCoin, 0},
        {"Level", PlayerPrefKeys::GetLevel, PlayerPrefKeys::SetLevel, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), c.whenMissing);
        // These two store their default when read, the others only return it. The check has to
        // come before the setter, which creates the key in any case.
        const bool writtenOnRead = c.key == "Coin" || c.key == "Level";
        EXPECT_EQ(prefs_.HasKey(c.key), writtenOnRead);
        c.set(17);
        EXPECT_EQ(prefs_.GetInt(c.key), 17);
        // Writing a second number through the raw store tests the getter alone. A getter and
        // setter that agreed on a wrong key would otherwise look right.
        prefs_.SetInt(c.key, 23);
        EXPECT_EQ(c.get(), 23);
    }

    EXPECT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("EarnGold3"), 0.0f);
    PlayerPrefKeys::SetMissionCompletionPercent("EarnGold3", 0.5f);
    EXPECT_EQ(prefs_.GetFloat("EarnGold3Completion"), 0.5f);
    // The mission name is part of the key, so progress on one mission leaves the other at its
    // default.
    EXPECT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("CompleteLevels3"), 0.0f);

    PlayerPrefKeys::SetPlayerName("Ada");
    EXPECT_EQ(prefs_.GetString("PlayerName"), "Ada");
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "Ada");
    EXPECT_STREQ(PlayerPrefKeys::IsVibrationEnabled, "IsVibrationEnabled");
}

TEST_F(PlayerPrefKeysTest, AFreshPlayerIsCalledYouInTheCurrentLanguageWithoutStoringIt) {
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "You");
    // The default name is worked out on reading, so the same call changes from "You" to "Du" as
    // soon as the translator is set.
    PlayerPrefKeys::SetTranslator([](const std::string& phrase) { return phrase == "You" ? "Du" : ""; });
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "Du");
    EXPECT_FALSE(prefs_.HasKey("PlayerName"));
    PlayerPrefKeys::SetTranslator([](const std::string&) { return std::string(); });
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "You") << "a missing translation falls back to the phrase";
}

TEST_F(PlayerPrefKeysTest, ResettingTheGameDataReturnsEveryKeyToItsDefault) {
    // The values set through accessors all differ from their defaults, so a key the reset missed
    // would show below. The dates lie 10 days back, clear of the defaults of 3 and 0 days.
    LevelSaveData::SetLevel(9);
    PlayerPrefKeys::SetCoin(50);
    PlayerPrefKeys::SetIsAudioEnabled(false);
    PlayerPrefKeys::SetDidClaimRewardMultiplier(true);
    PlayerPrefKeys::SetBGMClipIndex(2);
    PlayerPrefKeys::SetLastWheelRewardDate(now_.AddDays(-10));
    PlayerPrefKeys::SetLastLoginRewardClaimDate(now_.AddDays(-10));
    PlayerPrefKeys::SetLastDailyMissionsResetDate(now_.AddDays(-10));
    PlayerPrefKeys::SetMissionCompletionPercent("EarnGold3", 1.0f);
    PlayerPrefKeys::SetMissionCompleted("EarnGold3", true);
    PlayerPrefKeys::SetMainMissionRewardClaimed(true);
    PlayerPrefKeys::SetLoginRewardsDay(4);
    PlayerPrefKeys::SetSelectedCountry(3);
    PlayerPrefKeys::SetPlayerName("Ada");
    PlayerPrefKeys::SetSelectedIcon(5);
    prefs_.SetInt(PlayerPrefKeys::IsVibrationEnabled, 0);
    prefs_.SetFloat("GoldCurrency", 900);
    prefs_.SetString("Language", "de");  // a platform entry

    PlayerPrefKeys::ResetGameData();

    // These checks come before the getters, because reading a missing level stores 1 and would
    // bring the Level key back.
    for (const char* key : {"IsVibrationEnabled", "GoldCurrency", "Language", "Level", "PlayerName"})
        EXPECT_FALSE(prefs_.HasKey(key)) << key;
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    EXPECT_EQ(PlayerPrefKeys::GetCoin(), 0);
    EXPECT_TRUE(PlayerPrefKeys::GetIsAudioEnabled());
    EXPECT_FALSE(PlayerPrefKeys::GetDidClaimRewardMultiplier());
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 0);
    EXPECT_EQ(PlayerPrefKeys::GetLastWheelRewardDate(), now_.AddDays(-3));
    EXPECT_EQ(PlayerPrefKeys::GetLastLoginRewardClaimDate(), now_);
    EXPECT_EQ(PlayerPrefKeys::GetLastDailyMissionsResetDate(), now_);
    EXPECT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("EarnGold3"), 0.0f);
    EXPECT_FALSE(PlayerPrefKeys::GetMissionCompleted("EarnGold3"));
    EXPECT_FALSE(PlayerPrefKeys::GetMainMissionRewardClaimed());
    EXPECT_EQ(PlayerPrefKeys::GetLoginRewardsDay(), 0);
    EXPECT_EQ(PlayerPrefKeys::GetSelectedCountry(), 0);
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "You");
    EXPECT_EQ(PlayerPrefKeys::GetSelectedIcon(), 0);
}

}  // namespace
