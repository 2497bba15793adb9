/*
 * Runs the login ladder: decides whether the next step is due, draws the panel and its card, and
 * pays claims. The stored day and claim date are the source of truth, while _isRewardReady only
 * remembers the last drawn state so that rows are rebuilt when it flips. Each tick calls
 * CheckRewardsStatus, which shows one of three states: finished, ready or counting down.
 * ClaimReward stores the step, pays it and runs the same check again.
 */
#include "retention/LoginRewardsController.h"

#include "game/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "retention/Countdown.h"
#include "retention/RewardDate.h"
#include "save/PlayerPrefKeys.h"
#include "ui/ExtensionMethod.h"

#include <cmath>

namespace Game {

using Save::PlayerPrefKeys;

void LoginRewardsController::Reflect(Platform::FieldVisitor& v) {
    v("eventPage", eventPage);
    v("loginRewardsData", loginRewardsData);
    v("loginRewardsButton", loginRewardsButton);
    v("closeButton", closeButton);
    v("claimButton", claimButton);
    v("loginRewardsButtonText", loginRewardsButtonText);
    v("loginRewardItem", loginRewardItem);
    v("contentParent", contentParent);
    v("allRewardsClaimedText", allRewardsClaimedText);
    v("timeRemainingText", timeRemainingText);
    v("timeRemainingRect", timeRemainingRect);
}

void LoginRewardsController::Awake() {
    Platform::ReportUnsetFields(*this, {{"eventPage", static_cast<bool>(eventPage)},
                                        {"loginRewardsData", loginRewardsData != nullptr},
                                        {"loginRewardItem", loginRewardItem != nullptr},
                                        {"contentParent", static_cast<bool>(contentParent)}});
    CheckRewardsStatus();
    // CheckRewardsStatus builds rows only when readiness flips, so this call makes sure they also
    // exist for a ladder that is waiting or finished.
    CreateRewards();
    if (loginRewardsButton) {
        loginRewardsButton->onClick.Subscribe(this, [this] { Node().SetActive(true); });
        UI::Panels::ExtensionMethod::PlayButtonClickSound(loginRewardsButton.Get());
    }
    if (closeButton) {
        closeButton->onClick.Subscribe(this, [this] { Node().SetActive(false); });
        UI::Panels::ExtensionMethod::PlayButtonClickSound(closeButton.Get());
    }
    if (claimButton) {
        claimButton->onClick.Subscribe(this, [this] { ClaimReward(); });
        UI::Panels::ExtensionMethod::PlayButtonClickSound(claimButton.Get());
    }
    SetRewardEvent();
    Node().SetActive(false);
    if (eventPage)
        eventPage->onEventPageUpdatePerSecond.Subscribe(this, &LoginRewardsController::CheckRewardsStatus);
}

// The stored day counts the claimed steps and is also the index of the next one. With 7 steps, 6
// leaves the last to claim and 7 is finished. An empty ladder is finished from the start.
bool LoginRewardsController::IsFinished(const LoginRewardsData& data) {
    return PlayerPrefKeys::GetLoginRewardsDay() >= static_cast<int>(data.loginRewards.size());
}

// For an unreadable date the result is the period plus one second, which passes the strict
// comparison in IsRewardDue.
double LoginRewardsController::SecondsSinceClaim(const LoginRewardsData& data) {
    const Platform::DateTime now = RewardDate::UtcNow();
    // A date that cannot be read makes the next reward due now, once.
    const Platform::DateTime dueNow = now.AddSeconds(-static_cast<double>(data.PeriodSeconds()) - 1);
    return now.SecondsSince(RewardDate::Read(kClaimDateKey, now, dueNow));
}

bool LoginRewardsController::IsRewardDue(const LoginRewardsData& data) {
    if (IsFinished(data)) return false;
    const double elapsed = SecondsSinceClaim(data);
    // The first step needs no earlier claim, so it is due whatever the date says. Later steps need
    // more than a full period; exactly one period is not enough yet.
    return PlayerPrefKeys::GetLoginRewardsDay() <= 0 || elapsed > static_cast<double>(data.PeriodSeconds());
}

void LoginRewardsController::CheckRewardsStatus() {
    if (!loginRewardsData) return;
    auto show = [](auto& ref, bool shown) {
        if (ref) ref->Node().SetActive(shown);
    };
    // Tested first because IsRewardDue is also false for a finished ladder, which would otherwise
    // fall through to the countdown.
    if (IsFinished(*loginRewardsData)) {
        _isRewardReady = false;
        if (loginRewardsButtonText) loginRewardsButtonText->SetText("");
        show(timeRemainingRect, false);
        show(claimButton, false);
        show(allRewardsClaimedText, true);
        return;
    }
    if (IsRewardDue(*loginRewardsData)) {
        const bool changed = !_isRewardReady;
        _isRewardReady = true;
        // Rows are rebuilt only on a change of state, not on every tick, since a rebuild destroys
        // and instantiates all of them. The flag is already updated by then.
        if (changed) CreateRewards();
        if (loginRewardsButtonText)
            loginRewardsButtonText->SetText(
                Platform::Services::Localization().Translate("Ready").value_or(""));
        show(timeRemainingRect, false);
        show(claimButton, true);
        show(allRewardsClaimedText, false);
        return;
    }
    const double remaining =
        static_cast<double>(loginRewardsData->PeriodSeconds()) - SecondsSinceClaim(*loginRewardsData);
    const std::string text = Countdown::Text(remaining);
    if (timeRemainingText) timeRemainingText->SetText(text);
    if (loginRewardsButtonText) loginRewardsButtonText->SetText(text);
    const bool changed = _isRewardReady;
    _isRewardReady = false;
    // Reached, for example, after a claim with further steps to come: the state goes from ready to
    // waiting, and the rebuild marks the claimed row and moves the glow.
    if (changed) CreateRewards();
    show(timeRemainingRect, true);
    show(claimButton, false);
    show(allRewardsClaimedText, false);
}

// Rebuilds the list from the stored day. Every child of contentParent is removed, so nothing but
// rows may be placed under it. If a needed reference is unset, the existing children stay
// untouched.
void LoginRewardsController::CreateRewards() {
    if (!loginRewardsData || !loginRewardItem || !contentParent) return;
    // Destruction waits for the end of the frame; hidden at once, the old rows leave the layout now.
    Platform::SceneNode& content = contentParent->Node();
    // The children remain in place until the frame ends, so the index can simply walk forward
    // while they are being destroyed.
    for (size_t i = 0; i < content.ChildCount(); ++i) {
        content.Child(i)->SetActive(false);
        Platform::Destroy(content.Child(i));
    }
    _rewardItems.clear();
    const int day = PlayerPrefKeys::GetLoginRewardsDay();
    const auto& rewards = loginRewardsData->loginRewards;
    for (size_t i = 0; i < rewards.size(); ++i) {
        Platform::SceneNode* row = Platform::Instantiate(*loginRewardItem, &contentParent->Node());
        LoginRewardItem* item = row ? row->GetComponent<LoginRewardItem>() : nullptr;
        if (!item) {
            Platform::ErrorOn(*this, "loginRewardItem has no LoginRewardItem on its root; no rows are shown");
            // The unusable instance is removed too, so it does not remain under contentParent as a
            // stray row.
            if (row) Platform::Destroy(row);
            return;
        }
        row->SetName("Day" + std::to_string(i + 1));
        const int index = static_cast<int>(i);
        // With a stored day of 2, indexes 0 and 1 are claimed and index 2, labelled 3, gets the
        // glow, even while its wait still runs. On a finished ladder no index equals the day, so
        // nothing glows.
        item->SetContent(rewards[i], index + 1, index == day, false, index < day);
        _rewardItems.emplace_back(item);
    }
}

bool LoginRewardsController::ClaimReward() {
    // IsRewardDue also rejects a finished ladder, which keeps the day below the list's size for
    // the lookup further down.
    if (!loginRewardsData || !IsRewardDue(*loginRewardsData)) return false;
    const int day = PlayerPrefKeys::GetLoginRewardsDay();
    // The step and the date are stored before the payout, so a second tap finds nothing due.
    RewardDate::Write(kClaimDateKey, RewardDate::UtcNow());
    PlayerPrefKeys::SetLoginRewardsDay(day + 1);
    // Uses the day read before the increment: with 2 stored, index 2 is paid, the third step, and
    // the analytics event below names Day3.
    loginRewardsData->loginRewards[static_cast<size_t>(day)].GiveRewards(claimButton ? &claimButton->Node()
                                                                                     : nullptr);
    Platform::Services::Analytics().DesignEvent("DailyLoginRewardClaimedDay" + std::to_string(day + 1));
    // Redraws the panel now rather than on the next tick.
    CheckRewardsStatus();
    // The values are hours, minutes and seconds, as in AnnounceNextReward; the date was just
    // written, so a whole day remains.
    EventManager::OnLoginRewardWhen({24, 0, 0});
    return true;
}

// Splits what is left of 86400 seconds since the last claim. After 80000 seconds 6400 remain: 1
// hour, then 2800 seconds over, giving 46 minutes and 40 seconds. Both trunc and fmod keep the
// sign, so an overdue reward yields parts that are zero or negative: after 90061 seconds they are
// -1, -1 and -1.
void LoginRewardsController::AnnounceNextReward(const LoginRewardsData& data) {
    const double remaining = 86400.0 - SecondsSinceClaim(data);
    const double hours = std::trunc(remaining / 3600);
    const double minutes = std::trunc(std::fmod(remaining, 3600) / 60);
    const double seconds = std::trunc(std::fmod(std::fmod(remaining, 3600), 60));
    EventManager::OnLoginRewardWhen(
        {static_cast<float>(hours), static_cast<float>(minutes), static_cast<float>(seconds)});
}

// Goes through the static function so that the panel and LoginRewardsAnnouncer announce the same
// time.
void LoginRewardsController::SetRewardEvent() {
    if (loginRewardsData) AnnounceNextReward(*loginRewardsData);
}

}  // namespace Game
