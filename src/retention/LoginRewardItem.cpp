/*
 * Draws one ladder step entirely from the arguments of SetContent. Widgets left unset are skipped,
 * and no state is kept between calls.
 */
#include "retention/LoginRewardItem.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace Game {

void LoginRewardItem::Reflect(Platform::FieldVisitor& v) {
    v("dayText", dayText);
    v("amountText", amountText);
    v("iconImage", iconImage);
    v("claimedIconImage", claimedIconImage);
    v("nextRewardGlow", nextRewardGlow);
    v("backgroundImage", backgroundImage);
}

void LoginRewardItem::SetContent(const LoginReward& reward, int day, bool isNextReward, bool,
                                 bool isClaimed) {
    // Icon and background share this tint so that they dim together.
    const Platform::ColorRGBA tint =
        isClaimed ? Platform::ColorRGBA(0.8f, 0.8f, 0.8f, 1) : Platform::ColorRGBA(1);
    // Both marks are set on or off explicitly, so calling again with other arguments leaves
    // nothing stale.
    if (claimedIconImage) claimedIconImage->Node().SetActive(isClaimed);
    if (nextRewardGlow) nextRewardGlow->Node().SetActive(isNextReward);
    if (amountText) amountText->SetText(std::to_string(reward.rewardAmount));
    if (iconImage) {
        iconImage->sprite = reward.rewardSprite;
        iconImage->SetTint(tint);
    }
    // The day is printed as given; the caller passes it counted from 1.
    if (dayText) dayText->SetText(std::to_string(day));
    if (backgroundImage) backgroundImage->SetTint(tint);
}

}  // namespace Game
