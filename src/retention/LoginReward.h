#pragma once
// One step of the login ladder and how it pays. AdSkip is kept for the data's sake and
// pays nothing; the ladder the game ships does not use it.
#include "economy/CurrencySaveController.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Reflection.h"

#include <cstdint>

namespace Platform {
class SceneNode;
class Sprite;
}  // namespace Platform

namespace Game {

struct LoginReward {
    enum class RewardType : int32_t { Gold = 0, AdSkip = 1, Gem = 2 };

    RewardType rewardType = RewardType::Gold;  // Gold
    Platform::Sprite* rewardSprite = nullptr;  // none
    int32_t rewardAmount = 0;                  // 0

    void Reflect(Platform::FieldVisitor& v);
    // Pays with the icons flying in from `from`.
    void GiveRewards(const Platform::SceneNode* from) const;
};

}  // namespace Game

SR_ENUM(Game::LoginReward::RewardType, Gold, AdSkip, Gem);
