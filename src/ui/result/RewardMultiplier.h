#pragma once
// The reward widget of the success screen: an arrow swings back and forth over five slots,
// and the claim button takes the base reward times the slot under the arrow at that moment.
// "No thanks" (offered after two seconds) takes the plain base reward. The first claim of
// an installation is free; every later one counts as a rewarded claim and is reported.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "ui/result/RewardMultiplierItem.h"

#include <functional>
#include <vector>

namespace UI::Panels {

class RewardMultiplier : public Platform::Component {
public:
    static constexpr int kBaseReward = 100;
    static constexpr int kSlotCount = 5;
    static constexpr float kSwingTime = 2.25f;
    static constexpr float kOpenTime = 0.4f;
    static constexpr float kClaimPopTime = 0.3f;
    static constexpr float kSkipDelay = 2;
    static constexpr float kSkipFadeTime = 1;
    static constexpr float kCountTime = 0.5f;
    static constexpr float kPauseAfterCount = 1;
    // Coins that fly from the claim button into the menu's gold counter.
    static constexpr int kClaimBurstCoins = 20;
    static constexpr const char* kRewardedClaimEvent = "GoldMultiplierRewardedClaimed";

    Platform::Ref<Platform::UiImage> arrow;         // the swinging arrow; its z angle picks the slot; none
    Platform::Ref<Platform::UiImage> rewardedIcon;  // shown once the free claim is used; none
    Platform::Ref<Platform::TextLabel> freeText;    // shown while the free claim is unused; none
    Platform::Ref<Platform::TextLabel> multiplierText;       // the multiplier under the arrow ("5X"); none
    Platform::Ref<Platform::Button> claimButton;             // takes the multiplied reward; none
    Platform::Ref<Platform::Button> skipButton;              // takes the base reward; none
    Platform::Ref<Platform::TextLabel> skipButtonText;       // the skip caption, faded in late; none
    Platform::Ref<Platform::TextLabel> claimButtonText;      // what a claim would pay now; none
    std::vector<Platform::Ref<RewardMultiplierItem>> items;  // the slot labels in slot order; empty
    Platform::Ref<Platform::TextLabel> goldEarned;           // the base reward, then the counted payout; none
    // Each slot's multiplier; slots 0 to 4 are used, so it needs five. Empty.
    std::vector<float> rewardMultipliers;
    Platform::Vec2 rotateAngle{0, 0};  // the arrow's swing, from x to y degrees; (0, 0)
    // The way on once the reward is taken (the success screen's); unset goes to the menu.
    std::function<void()> onReturnMenu;

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;

    void FillData();
    void AnimateOpen();
    void AnimateArrow();
    void ClaimReward();
    void ClaimGoldReward();
    void SkipReward();
    void ShowGold(int originalGold, int reward);
    void ReturnMenu();
    void SetMultiplierItems();
    // Stops every timer of the widget (the panel is going away).
    void Cancel();

    // One step of the swing: the arrow at `angle` degrees and the labels for the slot under it.
    void UpdateArrow(float angle);
    // The slot under an arrow at `angle` degrees, or -1 beyond the outer slots.
    static int SlotForAngle(float angle);
    // multiplier x gold, truncated towards zero. A multiplier authored as 2.3 pays 230: the
    // float's last bits are not allowed to cost the player a coin.
    static int Payout(float multiplier, int gold);

    float Multiplier() const { return _multiplier; }
    int OriginalGold() const { return _originalGold; }
    bool IsSwinging() const { return _arrowTween.IsActive(); }

private:
    void SetUp();
    void Pay();
    void ShowMultiplier();
    void SetArrowAngle(float angle);

    int _originalGold = kBaseReward;
    float _multiplier = 1;
    Platform::Tween _arrowTween;
    Platform::TweenSequence _payTween;
    Platform::DelayedCall _skipCall;
    float _shownMultiplier = -1;
    bool _isSetUp = false;
    Platform::Vec3 _restScale{1};
    Platform::Vec3 _claimRestScale{1};
};
SR_DECLARE_COMPONENT(RewardMultiplier);

}  // namespace UI::Panels
