#pragma once
// The preference keys of the game's settings, timers, missions and profile, with typed
// access. Nothing is cached: every getter reads the store, every setter writes it at once.
// Booleans are kept as 1 and 0 and read as true only for a stored 1; dates as local
// "YYYY-MM-DD HH:MM:SS" text, and text that is not such a date counts as missing.
#include "platform/core/Clock.h"

#include <functional>
#include <string>

namespace Save {

class PlayerPrefKeys {
public:
    // Read and written directly by the game manager; default 1 (on).
    static constexpr const char* IsVibrationEnabled = "IsVibrationEnabled";

    // Default true.
    static bool GetIsAudioEnabled();
    static void SetIsAudioEnabled(bool enabled);

    // The same key as LevelSaveData; 1 is written on the first read.
    static int GetLevel();
    static void SetLevel(int level);
    static int IncreaseLevel();

    // 0 is written on the first read.
    static int GetCoin();
    static void SetCoin(int coin);

    static bool GetDidClaimRewardMultiplier();
    static void SetDidClaimRewardMultiplier(bool didClaim);

    static int GetBGMClipIndex();
    static void SetBGMClipIndex(int index);

    // Missing (or unreadable) dates are written on the first read: the wheel's as three days
    // ago, so the first start has a free spin ready; the others as now.
    static Platform::DateTime GetLastWheelRewardDate();
    static void SetLastWheelRewardDate(const Platform::DateTime& dateTime);
    static Platform::DateTime GetLastLoginRewardClaimDate();
    static void SetLastLoginRewardClaimDate(const Platform::DateTime& dateTime);
    static Platform::DateTime GetLastDailyMissionsResetDate();
    static void SetLastDailyMissionsResetDate(const Platform::DateTime& dateTime);

    // A mission's id is its type's name followed by its target amount ("EarnGold3"); two
    // missions with the same id share their keys.
    static float GetMissionCompletionPercent(const std::string& id);
    static void SetMissionCompletionPercent(const std::string& id, float percent);
    static bool GetMissionCompleted(const std::string& id);
    static void SetMissionCompleted(const std::string& id, bool completed);
    static bool GetMainMissionRewardClaimed();
    static void SetMainMissionRewardClaimed(bool claimed);

    static int GetLoginRewardsDay();
    static void SetLoginRewardsDay(int day);

    static int GetSelectedCountry();
    static void SetSelectedCountry(int index);
    // Default: the current language's word for "You" (not stored).
    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& playerName);
    static int GetSelectedIcon();
    static void SetSelectedIcon(int index);

    // Deletes every preference, the platform's own entries included.
    static void ResetGameData();

    // How a phrase reads in the current language; set by the localization start-up. Without
    // one (or when it has no text for the phrase) the phrase itself is used.
    using Translator = std::function<std::string(const std::string& phrase)>;
    static void SetTranslator(Translator translator);

private:
    static constexpr const char* IsAudioEnabled = "IsAudioEnabled";
    static constexpr const char* Level = "Level";
    static constexpr const char* Coin = "Coin";
    static constexpr const char* DidClaimRewardMultiplier = "DidClaimRewardMultiplier";
    static constexpr const char* BGMClipIndex = "BGMClipIndex";
    static constexpr const char* LastWheelRewardDate = "LastWheelRewardDate";
    static constexpr const char* LastLoginRewardClaimDate = "LastLoginRewardClaimDate";
    static constexpr const char* LastDailyMissionsResetDate = "LastDailyMissionsResetDate";
    static constexpr const char* MissionCompletion = "Completion";
    static constexpr const char* MissionCompleted = "Completed";
    static constexpr const char* MainMissionRewardClaimed = "MainMissionRewardClaimed";
    static constexpr const char* LoginRewardsDay = "LoginRewardsDay";
    static constexpr const char* SelectedCountryIndex = "SelectedCountryIndex";
    static constexpr const char* PlayerName = "PlayerName";
    static constexpr const char* SelectedIconIndex = "SelectedIconIndex";

    static Platform::DateTime GetDate(const char* key, const Platform::DateTime& defaultValue);
};

}  // namespace Save
