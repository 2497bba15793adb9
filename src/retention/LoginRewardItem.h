#pragma once
// One step of the login ladder on its panel: the day number, the amount and icon, a mark
// once claimed (the row dims) and a glow on the next step.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "retention/LoginReward.h"

namespace Game {

class LoginRewardItem : public Platform::Component {
public:
    Platform::Ref<Platform::TextLabel> dayText;         // the plain day number; none
    Platform::Ref<Platform::TextLabel> amountText;      // none
    Platform::Ref<Platform::UiImage> iconImage;         // none
    Platform::Ref<Platform::UiImage> claimedIconImage;  // none
    Platform::Ref<Platform::UiImage> nextRewardGlow;    // none
    Platform::Ref<Platform::UiImage> backgroundImage;   // none

    void Reflect(Platform::FieldVisitor& v) override;

    // `isRewardClaimable` does not change the drawing.
    void SetContent(const LoginReward& reward, int day, bool isNextReward, bool isRewardClaimable,
                    bool isClaimed);
};
SR_DECLARE_COMPONENT(LoginRewardItem);

}  // namespace Game
