/*
 * Runs the reward widget from its opening to the return to the menu. FillData sets the base
 * reward, then AnimateOpen resets the labels, pops the widget in and starts the arrow. Each step
 * of the swing stores the multiplier under the arrow, and a claim pays from that stored value, so
 * label and payout share one source. A claim counts the gold up before leaving, while a skip
 * leaves at once; both end in ReturnMenu. Cancel stops the timers without leaving.
 */
#include "ui/result/RewardMultiplier.h"

#include "economy/CurrencyManager.h"
#include "game/GameManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSpace.h"
#include "platform/ui/UiTweens.h"
#include "save/PlayerPrefKeys.h"
#include "ui/ExtensionMethod.h"
#include "ui/result/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UI::Panels {

using Platform::FieldFlags::NotSaved;

void RewardMultiplier::Reflect(Platform::FieldVisitor& v) {
    v("arrow", arrow);
    v("rewardedIcon", rewardedIcon);
    v("freeText", freeText);
    v("multiplierText", multiplierText);
    v("claimButton", claimButton);
    v("skipButton", skipButton);
    v("skipButtonText", skipButtonText);
    v("claimButtonText", claimButtonText);
    v("items", items);
    v("goldEarned", goldEarned);
    v("rewardMultipliers", rewardMultipliers);
    v("rotateAngle", rotateAngle);
    // These two are run state: they are visited under their names but marked as not saved.
    v("_originalGold", _originalGold, NotSaved);
    v("_multiplier", _multiplier, NotSaved);
}

void RewardMultiplier::Start() {
    // Opened before its first frame (authored inactive): the set-up already ran and the
    // widget must stay up.
    if (_isSetUp) return;
    SetUp();
    // A widget that was active from the start is set up and then hidden until AnimateOpen brings
    // it back.
    Node().SetActive(false);
}

void RewardMultiplier::SetUp() {
    _isSetUp = true;
    // The authored scales are read once, before AnimateOpen first shrinks the nodes to zero; read
    // later, they could be zero and the pop-in would have nothing to grow to.
    _restScale = Node().LocalScale();
    if (claimButton) _claimRestScale = claimButton->Node().LocalScale();
    if (rewardMultipliers.size() < static_cast<size_t>(kSlotCount))
        Platform::ErrorOn(*this,
                          std::string("rewardMultipliers has ") + std::to_string(rewardMultipliers.size()) +
                              " entries but each of the five slots needs one; under a slot without one the "
                              "multiplier stays as it was");
    if (items.size() > rewardMultipliers.size())
        Platform::ErrorOn(*this,
                          "there are more slot labels than rewardMultipliers; the extra ones stay blank");
    if (!arrow) Platform::ErrorOn(*this, "arrow is not set");
    SetMultiplierItems();
    if (skipButton) {
        skipButton->onClick.Subscribe(this, &RewardMultiplier::SkipReward);
        ExtensionMethod::PlayButtonClickSound(skipButton.Get());
    } else {
        Platform::ErrorOn(*this, "skipButton is not set");
    }
    if (claimButton) {
        claimButton->onClick.Subscribe(this, &RewardMultiplier::ClaimReward);
        ExtensionMethod::PlayButtonClickSound(claimButton.Get());
    } else {
        Platform::ErrorOn(*this, "claimButton is not set");
    }
}

void RewardMultiplier::SetMultiplierItems() {
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (size_t i = 0; i < items.size() && i < rewardMultipliers.size(); ++i)
        if (RewardMultiplierItem* item = items[i].Get()) item->SetMultiplier(rewardMultipliers[i]);
}

void RewardMultiplier::FillData() {
    _originalGold = kBaseReward;
    char buffer[16];
    if (goldEarned) goldEarned->SetText(NumberText::Integer(_originalGold, buffer, sizeof buffer));
}

void RewardMultiplier::AnimateOpen() {
    // Set-up comes before the node is activated, so that a Start which follows finds the flag set
    // and does not hide the widget again.
    if (!_isSetUp) SetUp();
    Node().SetActive(true);

    const bool freeClaimUsed = Save::PlayerPrefKeys::GetDidClaimRewardMultiplier();
    if (rewardedIcon) rewardedIcon->SetEnabled(freeClaimUsed);
    if (freeText) freeText->SetEnabled(!freeClaimUsed);

    SetArrowAngle(rotateAngle.x);
    // The claim button pops in with what the arrow's first slot pays, not last time's payout.
    _multiplier = rewardMultipliers.empty() ? 1.0f : rewardMultipliers[0];
    // Called directly instead of through UpdateArrow's comparison, so the labels are rewritten
    // even when the multiplier equals the one last shown.
    ShowMultiplier();

    // A tween left from an earlier opening would go on writing the scale, so it is killed before
    // the reset. The arrow starts only once the pop-in completes.
    Platform::Tweens::Kill(&Node());
    Node().SetLocalScale(Platform::Vec3(0));
    Platform::Tweens::Scale(&Node(), _restScale, kOpenTime)
        .SetEase(Platform::Ease::OutBack)
        .OnComplete([this] { AnimateArrow(); });

    if (claimButton) {
        Platform::SceneNode& claim = claimButton->Node();
        Platform::Tweens::Kill(&claim);
        claim.SetLocalScale(Platform::Vec3(0));
        // The delay equals the widget's own opening time, so the button grows from 0.4 to 0.7
        // seconds after the opening.
        Platform::Tweens::Scale(&claim, _claimRestScale, kClaimPopTime).SetDelay(kOpenTime);
    }

    if (skipButton) skipButton->Node().SetActive(false);
    if (skipButtonText) {
        Platform::Tweens::Kill(&skipButtonText->Node());
        skipButtonText->SetAlpha(0);
    }
    // Reopening starts the two-second wait anew, so an earlier call cannot bring the skip button
    // up too soon.
    _skipCall.Kill();
    _skipCall = Platform::DelayedCall(kSkipDelay, [this] {
                    if (skipButton) skipButton->Node().SetActive(true);
                    if (skipButtonText) Platform::UiTweens::Fade(skipButtonText.Get(), 1, kSkipFadeTime);
                }).SetLink(this);
}

void RewardMultiplier::AnimateArrow() {
    // One sweep takes 2.25 seconds and the way back as long, so a round trip is 4.5. The loop has
    // no end of its own; ReturnMenu and Cancel kill it.
    _arrowTween.Kill();
    _multiplier = rewardMultipliers.empty() ? 1.0f : rewardMultipliers[0];
    _arrowTween = Platform::Tweens::FromTo([this](float a) { UpdateArrow(a); }, rotateAngle.x, rotateAngle.y,
                                           kSwingTime)
                      .SetEase(Platform::Ease::InOutSine)
                      .SetLoops(-1, Platform::LoopType::Yoyo)
                      .SetLink(this);
}

// Slots run from the positive side to the negative, and a shared edge goes to the inner slot: 12
// gives 2, 12.5 gives 1, 45 gives 0, -40 gives 3 and 51 gives -1.
int RewardMultiplier::SlotForAngle(float a) {
    if (a >= -12 && a <= 12) return 2;
    if (a > 12 && a <= 40) return 1;
    if (a >= -40 && a < -12) return 3;
    if (a > 40 && a <= 50) return 0;
    if (a >= -50 && a < -40) return 4;
    return -1;
}

int RewardMultiplier::Payout(float multiplier, int gold) {
    // As a float 2.3 is slightly low, so times 100 it gives about 229.999995. Plain truncation
    // would pay 229; rounding to thousandths first gives 230, while 1.555 times 100 still
    // truncates to 155.
    const double exact = static_cast<double>(multiplier) * gold;
    if (!std::isfinite(exact)) return 0;
    // Thousandths are far finer than any authored multiplier and far coarser than a float's error.
    const double paid = std::trunc(std::round(exact * 1000.0) / 1000.0);
    // Clamped while still a double, because converting a value outside int's range is undefined.
    return static_cast<int>(std::clamp(paid, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

void RewardMultiplier::SetArrowAngle(float angle) {
    if (arrow) arrow->Node().SetLocalEulerAngles({0, 0, angle});
}

void RewardMultiplier::UpdateArrow(float angle) {
    SetArrowAngle(angle);
    const int slot = SlotForAngle(angle);
    // Beyond the outer slots, or under a slot with no entry, the last multiplier stays in force.
    if (slot >= 0 && static_cast<size_t>(slot) < rewardMultipliers.size())
        _multiplier = rewardMultipliers[static_cast<size_t>(slot)];
    // The labels change only when the slot does, so the swing itself costs no text work.
    if (_multiplier != _shownMultiplier) ShowMultiplier();
}

void RewardMultiplier::ShowMultiplier() {
    _shownMultiplier = _multiplier;
    if (multiplierText) RewardMultiplierItem::WriteMultiplier(*multiplierText, _multiplier);
    // The longest int, -2147483648, takes 11 characters, so 16 are enough.
    char buffer[16];
    if (claimButtonText)
        claimButtonText->SetText(
            NumberText::Integer(Payout(_multiplier, _originalGold), buffer, sizeof buffer));
}

void RewardMultiplier::ClaimReward() {
    // Both branches pay the same amount; the saved flag only decides whether the claim is reported
    // first. Pay sets the flag, so it has to be read before paying.
    if (Save::PlayerPrefKeys::GetDidClaimRewardMultiplier()) {
        ClaimGoldReward();
        return;
    }
    Pay();
}

void RewardMultiplier::ClaimGoldReward() {
    Platform::Services::Analytics().DesignEvent(kRewardedClaimEvent);
    Pay();
}

void RewardMultiplier::Pay() {
    // Worked out once, so the amount credited and the amount counted up to are the same.
    const int payout = Payout(_multiplier, _originalGold);
    // The coins leave from the claim button; the counter stores the amount at once and lets
    // them fly when the menu shows.
    Platform::Vec2 from{0.5f, 0.3f};
    // The start point is the button's centre in viewport terms; without a button or its rect the
    // preset point stands.
    if (claimButton)
        if (auto* rect = claimButton->Node().GetComponent<Platform::UiRect>())
            from = Platform::UiSpace::ScreenToViewportPoint(rect->WorldBounds().Center());
    Casual::Scripts::CurrencyManager::OnCurrencyEarned(Casual::Scripts::CurrencyManager::CurrencyType::Gold,
                                                       from, kClaimBurstCoins, static_cast<float>(payout));
    // The payout is handed over before the count starts, so a Cancel during the count stops the
    // display and the return, not the payment.
    ShowGold(_originalGold, payout);
    Save::PlayerPrefKeys::SetDidClaimRewardMultiplier(true);
}

void RewardMultiplier::ShowGold(int originalGold, int reward) {
    _payTween.Kill();
    Platform::Ref<Platform::TextLabel> label = goldEarned;
    const auto count =
        Platform::Tweens::FromTo(
            [label](float value) {
                // Fractions are cut off as the number runs. From 100 to 230 the label reads 165
                // halfway, a quarter of a second in.
                char buffer[16];
                if (Platform::TextLabel* l = label.Get())
                    l->SetText(NumberText::Integer(static_cast<int>(value), buffer, sizeof buffer));
            },
            static_cast<float>(originalGold), static_cast<float>(reward), kCountTime)
            .SetEase(Platform::Ease::Linear);
    // Half a second of counting and one second of pause put the return to the menu 1.5 seconds
    // after the claim.
    _payTween = Platform::Tweens::Sequence()
                    .Append(count)
                    .AppendInterval(kPauseAfterCount)
                    .AppendCallback([this] { ReturnMenu(); })
                    .SetLink(this);
    Node().SetActive(false);
}

void RewardMultiplier::SkipReward() {
    // A skip leaves the saved claim flag alone, so an unused free claim is still there next time.
    Casual::Scripts::CurrencyManager::OnCurrencyEarned(Casual::Scripts::CurrencyManager::CurrencyType::Gold,
                                                       static_cast<float>(_originalGold));
    ReturnMenu();
}

void RewardMultiplier::ReturnMenu() {
    // The payout sequence is not killed here, since after a claim this method runs from that
    // sequence's own last callback.
    _arrowTween.Kill();
    _skipCall.Kill();
    Node().SetActive(false);
    // The owner's callback takes precedence, which lets the success screen put its own step before
    // the menu.
    if (onReturnMenu)
        onReturnMenu();
    else if (Game::GameManager* manager = Game::GameManager::Instance())
        manager->ReturnMenu();
    else
        Platform::ErrorOn(*this, "no GameManager to return to the menu with");
}

void RewardMultiplier::Cancel() {
    // Unlike ReturnMenu, this neither hides the widget nor calls onReturnMenu, so the panel can
    // use it while it is already closing.
    _arrowTween.Kill();
    _payTween.Kill();
    _skipCall.Kill();
}

}  // namespace UI::Panels
