#pragma once
// The login ladder as authored (assets/data/LoginRewardsData.json): the hours between two
// claims and the rewards in ladder order. A period that is not a positive number is
// reported and the default of 20 hours is used.
#include "platform/core/Asset.h"
#include "retention/LoginReward.h"

#include <vector>

namespace Game {

class LoginRewardsData : public Platform::Asset {
public:
    static constexpr float kDefaultHours = 20;

    float hoursBetweenLoginRewards = kDefaultHours;  // 20
    std::vector<LoginReward> loginRewards;           // in ladder order; empty

    void Reflect(Platform::FieldVisitor& v) override;
    bool Load(Platform::AssetLoadContext& context) override;

    float PeriodSeconds() const { return hoursBetweenLoginRewards * 3600.0f; }
};

}  // namespace Game
