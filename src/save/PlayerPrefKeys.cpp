/*
 * Typed reads and writes over the current preference store, with the default for a missing key
 * chosen in each getter. Level calls go on to LevelSaveData, flags pass through the bool helpers,
 * and the timer dates share GetDate, which stores its default. The only state held here is the
 * translator, used for the default player name.
 */
#include "save/PlayerPrefKeys.h"

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "save/LevelSaveData.h"

namespace Save {
namespace {

// Looked up on every call, so a change of the current store takes effect at once.
Platform::PrefStore& Prefs() {
    return Platform::PrefStore::Current();
}

bool GetBool(const char* key, bool defaultValue) {
    return Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(const std::string& key, bool value) {
    Prefs().SetInt(key, value ? 1 : 0);
}

// The engine's clock, so tests can move "now"; the device clock outside an engine (tools).
Platform::DateTime Now() {
    return Platform::Engine::HasCurrent() ? Platform::Now() : Platform::SystemClock().Now();
}

// A static inside the function is built on first use, so a translator can be set however early.
// The reference lets SetTranslator assign to it.
PlayerPrefKeys::Translator& CurrentTranslator() {
    static PlayerPrefKeys::Translator translator;
    return translator;
}

}  // namespace

bool PlayerPrefKeys::GetIsAudioEnabled() {
    return GetBool(IsAudioEnabled, true);
}
void PlayerPrefKeys::SetIsAudioEnabled(bool enabled) {
    SetBool(IsAudioEnabled, enabled);
}

// Goes through LevelSaveData so that its range check and repair apply here too.
int PlayerPrefKeys::GetLevel() {
    return LevelSaveData::GetLevel();
}
void PlayerPrefKeys::SetLevel(int level) {
    LevelSaveData::SetLevel(level);
}
int PlayerPrefKeys::IncreaseLevel() {
    return LevelSaveData::IncreaseLevel();
}

int PlayerPrefKeys::GetCoin() {
    if (!Prefs().HasKey(Coin)) {
        Prefs().SetInt(Coin, 0);
        return 0;
    }
    return Prefs().GetInt(Coin, 0);
}
void PlayerPrefKeys::SetCoin(int coin) {
    Prefs().SetInt(Coin, coin);
}

bool PlayerPrefKeys::GetDidClaimRewardMultiplier() {
    return GetBool(DidClaimRewardMultiplier, false);
}
void PlayerPrefKeys::SetDidClaimRewardMultiplier(bool didClaim) {
    SetBool(DidClaimRewardMultiplier, didClaim);
}

int PlayerPrefKeys::GetBGMClipIndex() {
    return Prefs().GetInt(BGMClipIndex, 0);
}
void PlayerPrefKeys::SetBGMClipIndex(int index) {
    Prefs().SetInt(BGMClipIndex, index);
}

// Storing the default fixes the starting point of a timer. If "now" were returned without being
// stored, each read would give a later date and the elapsed time would never grow.
Platform::DateTime PlayerPrefKeys::GetDate(const char* key, const Platform::DateTime& defaultValue) {
    if (auto stored = Prefs().GetDate(key)) return *stored;
    Prefs().SetDate(key, defaultValue);
    return defaultValue;
}

Platform::DateTime PlayerPrefKeys::GetLastWheelRewardDate() {
    // Three days is 72 hours, well past the default cool-down of 6 hours. The date is worked out
    // on each call but used only when none is stored.
    return GetDate(LastWheelRewardDate, Now().AddDays(-3));
}
void PlayerPrefKeys::SetLastWheelRewardDate(const Platform::DateTime& dateTime) {
    Prefs().SetDate(LastWheelRewardDate, dateTime);
}
Platform::DateTime PlayerPrefKeys::GetLastLoginRewardClaimDate() {
    return GetDate(LastLoginRewardClaimDate, Now());
}
void PlayerPrefKeys::SetLastLoginRewardClaimDate(const Platform::DateTime& dateTime) {
    Prefs().SetDate(LastLoginRewardClaimDate, dateTime);
}
Platform::DateTime PlayerPrefKeys::GetLastDailyMissionsResetDate() {
    return GetDate(LastDailyMissionsResetDate, Now());
}
void PlayerPrefKeys::SetLastDailyMissionsResetDate(const Platform::DateTime& dateTime) {
    Prefs().SetDate(LastDailyMissionsResetDate, dateTime);
}

// The id comes first in the key: "EarnGold3" is stored under "EarnGold3Completion", and its
// completed flag under "EarnGold3Completed". Changing either suffix orphans stored progress.
float PlayerPrefKeys::GetMissionCompletionPercent(const std::string& id) {
    return Prefs().GetFloat(id + MissionCompletion, 0.0f);
}
void PlayerPrefKeys::SetMissionCompletionPercent(const std::string& id, float percent) {
    Prefs().SetFloat(id + MissionCompletion, percent);
}
bool PlayerPrefKeys::GetMissionCompleted(const std::string& id) {
    return Prefs().GetInt(id + MissionCompleted, 0) == 1;
}
void PlayerPrefKeys::SetMissionCompleted(const std::string& id, bool completed) {
    SetBool(id + MissionCompleted, completed);
}
bool PlayerPrefKeys::GetMainMissionRewardClaimed() {
    return GetBool(MainMissionRewardClaimed, false);
}
void PlayerPrefKeys::SetMainMissionRewardClaimed(bool claimed) {
    SetBool(MainMissionRewardClaimed, claimed);
}

int PlayerPrefKeys::GetLoginRewardsDay() {
    return Prefs().GetInt(LoginRewardsDay, 0);
}
void PlayerPrefKeys::SetLoginRewardsDay(int day) {
    Prefs().SetInt(LoginRewardsDay, day);
}

int PlayerPrefKeys::GetSelectedCountry() {
    return Prefs().GetInt(SelectedCountryIndex, 0);
}
void PlayerPrefKeys::SetSelectedCountry(int index) {
    Prefs().SetInt(SelectedCountryIndex, index);
}

// The default is worked out on each read and not stored, so an unnamed player's name follows a
// change of language.
std::string PlayerPrefKeys::GetPlayerName() {
    const std::string you = "You";
    const auto& translate = CurrentTranslator();
    // Calling an empty std::function throws, hence the test before the call.
    std::string localized = translate ? translate(you) : std::string();
    return Prefs().GetString(PlayerName, localized.empty() ? you : localized);
}
void PlayerPrefKeys::SetPlayerName(const std::string& playerName) {
    Prefs().SetString(PlayerName, playerName);
}

int PlayerPrefKeys::GetSelectedIcon() {
    return Prefs().GetInt(SelectedIconIndex, 0);
}
void PlayerPrefKeys::SetSelectedIcon(int index) {
    Prefs().SetInt(SelectedIconIndex, index);
}

// Getters fall back to their defaults afterwards, and some store them again on the next read. The
// translator is not a preference and stays set.
void PlayerPrefKeys::ResetGameData() {
    Prefs().DeleteAll();
}

// An empty translator is allowed and brings back the untranslated phrase.
void PlayerPrefKeys::SetTranslator(Translator translator) {
    CurrentTranslator() = std::move(translator);
}

}  // namespace Save
