/*
 * Runs the prize wheel: a spin is free once the cooldown has passed and costs the paid price
 * before that. StartWheel takes the price, picks the final angle and starts the turn;
 * DisableFreeSpin stores the spin date at once, and the gift is paid when the turn completes, from
 * the slice that _resultAngle falls in. UpdateRemainingTime turns the stored date into the
 * countdown labels. The event page's tick drives it through UpdateTime until _isFreeSpinReady is
 * set, and the next spin clears that flag.
 */
#include "retention/WheelController.h"

#include "economy/CurrencyManager.h"
#include "game/EventManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Sprite.h"
#include "platform/services/Services.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "retention/Countdown.h"
#include "retention/RewardDate.h"
#include "retention/RewardPayout.h"
#include "ui/ExtensionMethod.h"

#include <cmath>

namespace Game {

using Casual::Scripts::CurrencyManager;
using Casual::Scripts::CurrencySaveController;

void WheelController::Reflect(Platform::FieldVisitor& v) {
    v("eventPage", eventPage);
    v("wheelData", wheelData);
    v("wheelButton", wheelButton);
    v("wheelButtonText", wheelButtonText);
    v("spinButton", spinButton);
    v("spinButtonText", spinButtonText);
    v("quitButton", quitButton);
    v("rwIcon", rwIcon);
    v("priceText", priceText);
    v("freeText", freeText);
    v("nextSpinTime", nextSpinTime);
    v("nextSpinTimeParent", nextSpinTimeParent);
    v("pin", pin);
    v("gemIcon", gemIcon);
    v("goldIcon", goldIcon);
    v("wheelGifts", wheelGifts);
    v("rotateDuration", rotateDuration);
    v("rotateRange", rotateRange);
    v("message", message);
    v("messageText", messageText);
}

void WheelController::Awake() {
    Platform::ReportUnsetFields(*this, {{"eventPage", static_cast<bool>(eventPage)},
                                        {"wheelData", wheelData != nullptr},
                                        {"pin", static_cast<bool>(pin)}});
    if (wheelData && wheelGifts.size() < wheelData->giftData.size())
        Platform::ErrorOn(*this,
                          "fewer slice displays than gifts; the gifts past the last display are not shown");
    if (wheelButton) {
        wheelButton->onClick.Subscribe(this, [this] { Node().SetActive(true); });
        UI::Panels::ExtensionMethod::PlayButtonClickSound(wheelButton.Get());
    }
    if (spinButton) {
        spinButton->onClick.Subscribe(this, &WheelController::Spin);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(spinButton.Get());
    }
    if (quitButton) {
        quitButton->onClick.Subscribe(this, [this] { Node().SetActive(false); });
        UI::Panels::ExtensionMethod::PlayButtonClickSound(quitButton.Get());
    }
    if (message) message->SetActive(false);
    if (priceText && wheelData) priceText->SetText(std::to_string(wheelData->paidSpinPrice));
    SetGifts();
    UpdateRemainingTime();
    Node().SetActive(false);
    // Subscribed here rather than on enable, so the countdown on wheelButtonText can go on while
    // the panel is closed.
    if (eventPage) eventPage->onEventPageUpdatePerSecond.Subscribe(this, &WheelController::UpdateTime);
}

void WheelController::OnEnable() {
    _time = 1;
}

void WheelController::OnDestroy() {
    _hideMessage.Kill();
    if (eventPage) eventPage->onEventPageUpdatePerSecond.Unsubscribe(this, &WheelController::UpdateTime);
}

void WheelController::SetGifts() {
    if (!wheelData) return;
    // Stops at the shorter list: 8 gifts with 6 displays fill 6.
    for (size_t i = 0; i < wheelData->giftData.size() && i < wheelGifts.size(); ++i) {
        const WheelData::GiftData& gift = wheelData->giftData[i];
        if (WheelGift* display = wheelGifts[i].Get())
            display->SetData(gift.giftType == WheelData::GiftType::Gem ? gemIcon : goldIcon, gift.amount);
    }
}

WheelController::SpinResult WheelController::StartWheel() {
    if (!wheelData || !pin || wheelData->giftData.empty()) {
        ShowMessage("The wheel is closed right now");
        return SpinResult::NoSlices;
    }
    // Stands before the payment, so a second press during a turn takes no gems and leaves the
    // stored date alone.
    if (_spin.IsActive()) return SpinResult::Spinning;
    if (!CheckFreeSpinReady(*wheelData)) {
        const float price = static_cast<float>(wheelData->paidSpinPrice);
        if (CurrencySaveController::GetCurrentAmount(CurrencySaveController::CurrencyType::Gem) < price) {
            ShowMessage("Not enough gems");
            return SpinResult::NotEnoughGems;
        }
        if (price > 0) CurrencyManager::OnCurrencySpent(CurrencySaveController::CurrencyType::Gem, price);
    }
    // fmod keeps the sign, so -30 stays -30 and is then lifted to 330; the turn starts from an
    // angle between 0 and 360.
    float from = std::fmod(pin->Node().LocalEulerAngles().z, 360.0f);
    if (from < 0) from += 360.0f;
    const float turn = Platform::Random::Range(rotateRange.x, rotateRange.y);
    // Fixed before the turn begins, so the animation only shows the outcome. From 330 with a turn
    // of 1800 the result is 2130; whole turns are not removed here.
    _resultAngle = from + turn;
    // The setter holds its own Ref to the pin and tests it at each step.
    Platform::Ref<Platform::UiRect> turning = pin;
    _spin = Platform::Tweens::FromTo(
                [turning](float angle) {
                    if (Platform::UiRect* p = turning.Get()) p->Node().SetLocalEulerAngles({0, 0, angle});
                },
                from, _resultAngle, rotateDuration)
                .SetEase(Platform::Ease::InOutCubic)
                .SetLink(this)
                .OnComplete([this] {
                    // UpdateRemainingTime does not show this while _spin is active, so the
                    // completion does; before a free spin it was hidden.
                    if (nextSpinTimeParent) nextSpinTimeParent->SetActive(true);
                    if (spinButton) spinButton->Node().SetActive(true);
                    GiveReward();
                    UpdateRemainingTime();
                });
    DisableFreeSpin();
    if (spinButton) spinButton->Node().SetActive(false);
    return SpinResult::Spun;
}

// Runs for paid spins too, so each spin restarts the wait from now. The date is written as the
// turn starts, so leaving before it ends does not bring the free spin back.
void WheelController::DisableFreeSpin() {
    _isFreeSpinReady = false;
    if (spinButton) spinButton->interactable = false;
    RewardDate::Write(kSpinDateKey, RewardDate::UtcNow());
    if (wheelData) EventManager::OnFreeSpinReadyWhen(wheelData->freeSpinTime);
}

void WheelController::GiveReward() {
    if (!wheelData || wheelData->giftData.empty()) return;
    // The index must lie within giftData, so the authored angles and gifts have to agree.
    GetGift(wheelData->giftData[WheelData::SliceIndex(wheelData->angles, _resultAngle)]);
}

void WheelController::GetGift(const WheelData::GiftData& gift) {
    using Currency = RewardPayout::CurrencyType;
    const Platform::SceneNode* from = pin ? &pin->Node() : nullptr;
    if (gift.giftType == WheelData::GiftType::Gold) RewardPayout::Pay(Currency::Gold, gift.amount, from);
    if (gift.giftType == WheelData::GiftType::Gem) RewardPayout::Pay(Currency::Gem, gift.amount, from);
}

void WheelController::UpdateTime() {
    _time += 1;
    // The counter goes from 0 back to 1 with each tick, so the labels are refreshed on every tick
    // while no free spin is ready; once one is, the refresh rests.
    if (_time >= 1 && !_isFreeSpinReady) {
        _time = 0;
        UpdateRemainingTime();
    }
}

double WheelController::RemainingSeconds(const WheelData& data) {
    const Platform::DateTime now = RewardDate::UtcNow();
    const double cooldown = static_cast<double>(data.CooldownSeconds());
    // A first start finds a free spin; a date that cannot be read makes it free now, once.
    const Platform::DateTime firstRun = now.AddDays(-3);
    const Platform::DateTime dueNow = now.AddSeconds(-cooldown - 1);
    // With a 24-hour cooldown and a spin one hour ago, 86400 - 3600 leaves 82800. The first-run
    // date gives 86400 - 259200 = -172800 and dueNow gives -1, both past the wait.
    return cooldown - now.SecondsSince(RewardDate::Read(kSpinDateKey, firstRun, dueNow));
}

void WheelController::UpdateRemainingTime() {
    if (!wheelData) return;
    const double remaining = RemainingSeconds(*wheelData);
    // Enabled in both branches, because during the wait the button buys a paid spin; this also
    // undoes the switch-off in DisableFreeSpin.
    if (spinButton) spinButton->interactable = true;
    // The last second counts as free: with 0.8 seconds left the labels already change.
    if (remaining <= 1) {
        const std::string free = Platform::Services::Localization().Translate("Free").value_or("");
        if (spinButtonText) spinButtonText->SetText(free);
        if (wheelButtonText) wheelButtonText->SetText(free);
        if (rwIcon) rwIcon->SetActive(false);
        if (freeText) freeText->SetActive(true);
        _isFreeSpinReady = true;
        if (nextSpinTimeParent) nextSpinTimeParent->SetActive(false);
        return;
    }
    const std::string text = Countdown::Text(remaining);
    if (nextSpinTime) nextSpinTime->SetText(text);
    if (wheelButtonText) wheelButtonText->SetText(text);
    if (nextSpinTimeParent && !_spin.IsActive()) nextSpinTimeParent->SetActive(true);
    if (rwIcon) rwIcon->SetActive(true);
    if (freeText) freeText->SetActive(false);
    _isFreeSpinReady = false;
}

void WheelController::ShowMessage(const char* phrase) {
    if (messageText) messageText->SetText(Platform::Services::Localization().TranslateOr(phrase));
    if (!message) return;
    message->SetActive(true);
    // Without this the timer of an earlier message would hide the new one too soon.
    _hideMessage.Kill();
    _hideMessage = Platform::DelayedCall(kMessageSeconds, [this] {
                       if (message) message->SetActive(false);
                   }).SetLink(this);
}

}  // namespace Game
