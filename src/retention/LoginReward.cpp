/*
 * Pays a single ladder step through RewardPayout, in the currency its type selects.
 */
#include "retention/LoginReward.h"

#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "retention/RewardPayout.h"

namespace Game {

void LoginReward::Reflect(Platform::FieldVisitor& v) {
    v("rewardType", rewardType);
    v("rewardSprite", rewardSprite);
    v("rewardAmount", rewardAmount);
}

void LoginReward::GiveRewards(const Platform::SceneNode* from) const {
    using Currency = RewardPayout::CurrencyType;
    // At most one of these checks matches; a newly added type pays nothing until it gets its own
    // line.
    if (rewardType == RewardType::Gold) RewardPayout::Pay(Currency::Gold, rewardAmount, from);
    if (rewardType == RewardType::Gem) RewardPayout::Pay(Currency::Gem, rewardAmount, from);
}

}  // namespace Game
