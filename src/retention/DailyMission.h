#pragma once
// One authored daily mission (complete levels, earn gold) and the progress the store keeps
// for it under its id, the type's name followed by the target amount ("EarnGold500"); two
// missions with the same id share their progress. Nothing is cached: every read goes to
// the store. A claim pays once: a mission that is not complete, or whose reward was already
// claimed, pays nothing, whatever taps reach it.
#include "economy/CurrencySaveController.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Reflection.h"

#include <cstdint>
#include <string>

namespace Platform {
class SceneNode;
class Sprite;
}  // namespace Platform

namespace Game {

struct DailyMission {
    enum class MissionType : int32_t { CompleteLevels = 0, EarnGold = 1 };

    struct MissionReward {
        // Numbered the other way round from the currencies: Gem pays gems, Gold pays gold.
        enum class RewardType : int32_t { Gem = 0, Gold = 1 };

        int32_t amount = 0;                  // paid on the claim; 0
        RewardType type = RewardType::Gem;   // Gem
        Platform::Sprite* sprite = nullptr;  // shown beside the amount; none

        void Reflect(Platform::FieldVisitor& v);
        Casual::Scripts::CurrencySaveController::CurrencyType Currency() const;
        // Pays the reward with its icons flying in from `from`.
        void Pay(const Platform::SceneNode* from) const;
    };

    MissionType missionType = MissionType::CompleteLevels;  // what counts; CompleteLevels
    std::string title;                                      // phrase of the title; empty
    std::string preDescription;                             // phrase before the number; empty
    int32_t amount = 0;                                     // target; 0 shows no number
    std::string postDescription;                            // phrase after the number; empty
    MissionReward reward;

    // The stored state of the mission with this id changed.
    static inline Platform::Event<const std::string&> OnMissionDataUpdated;
    // A mission's reward was claimed.
    static inline Platform::Event<> OnMissionCompleted;

    void Reflect(Platform::FieldVisitor& v);

    std::string id() const;
    float completionPercent() const;
    bool isComplete() const { return completionPercent() >= 1.0f; }
    bool missionCompleted() const;

    // Adds `units` of progress towards `amount`; nothing for a mission without a target.
    void UpdateProgressionAmount(int units) const;
    // Stores the progress, clamped to 0..1; a change under 0.0001 is no change.
    void UpdateProgressionPercent(float percent) const;
    void ResetProgression() const;
    // The claim; false (and nothing paid) unless complete and not yet claimed.
    bool CompleteMission(const Platform::SceneNode* from = nullptr) const;
};

}  // namespace Game

SR_ENUM(Game::DailyMission::MissionType, CompleteLevels, EarnGold);
SR_ENUM(Game::DailyMission::MissionReward::RewardType, Gem, Gold);
