#pragma once
// Counts what the daily missions ask for, all game long, whether or not their panel was
// ever opened: one unit of CompleteLevels per won level, and the amount of every gold gain
// (run payouts and rewards alike) for EarnGold.
#include "economy/CurrencySaveController.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "retention/DailyMissionsData.h"

namespace Game {

class DailyMissionsProgress : public Platform::Component {
public:
    DailyMissionsData* missionsData = nullptr;  // the missions to progress; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    using CurrencyType = Casual::Scripts::CurrencySaveController::CurrencyType;

    void OnGameplayFinished(bool isSuccessful);
    void OnEarned(CurrencyType type, float amount);
    void OnEarnedAt(CurrencyType type, Platform::Vec2 viewportPosition, int count, float amount);
};
SR_DECLARE_COMPONENT(DailyMissionsProgress);

}  // namespace Game
