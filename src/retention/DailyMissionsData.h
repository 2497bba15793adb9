#pragma once
// The daily missions as authored (assets/data/DailyMissionsData.json): how often all
// progress is cleared, the main reward for claiming every mission, and the missions in the
// order of the panel's rows. A period that is not a positive number is reported and the
// default of 20 hours is used.
#include "platform/core/Asset.h"
#include "retention/DailyMission.h"

#include <vector>

namespace Game {

class DailyMissionsData : public Platform::Asset {
public:
    static constexpr float kDefaultHours = 20;

    float hoursBetweenDailyMissionsResets = kDefaultHours;  // 20
    DailyMission::MissionReward mainReward;                 // paid once every mission is claimed
    std::vector<DailyMission> missions;                     // in row order; empty

    void Reflect(Platform::FieldVisitor& v) override;
    bool Load(Platform::AssetLoadContext& context) override;

    // The period in seconds, computed in float as the stored dates are compared with it.
    float PeriodSeconds() const { return hoursBetweenDailyMissionsResets * 3600.0f; }
};

}  // namespace Game
