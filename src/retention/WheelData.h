#pragma once
// The wheel as authored (assets/data/WheelData.json): the cool-down between free spins,
// the slice boundaries, the gift of each slice and the gem price of a spin during the
// cool-down. Boundaries must ascend and match the gifts one to one; a wheel authored
// otherwise is reported and keeps only the slices that agree (none: it cannot spin).
#include "economy/CurrencySaveController.h"
#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <cstdint>
#include <vector>

namespace Game {

class WheelData : public Platform::Asset {
public:
    // The same numbers as the currencies.
    enum class GiftType : int32_t { Gold = 0, Gem = 1 };

    struct GiftData {
        GiftType giftType = GiftType::Gold;  // Gold
        int32_t amount = 0;                  // 0
        void Reflect(Platform::FieldVisitor& v);
    };

    Platform::Vec3 freeSpinTime{6, 0, 0};  // cool-down: hours, minutes, seconds; 6 h
    std::vector<int32_t> angles;           // slice boundaries in degrees, ascending; empty
    std::vector<GiftData> giftData;        // gift i belongs to angles[i]; empty
    int32_t paidSpinPrice = 10;            // gems for a spin during the cool-down; 10

    void Reflect(Platform::FieldVisitor& v) override;
    bool Load(Platform::AssetLoadContext& context) override;

    // Computed in float, as the stored dates are compared with it.
    float CooldownSeconds() const { return freeSpinTime.z + (freeSpinTime.x * 3600 + freeSpinTime.y * 60); }
    // The slice an end angle lands in: above angles[i] up to and including the next
    // boundary; at or below the first boundary, slice 0.
    static size_t SliceIndex(const std::vector<int32_t>& angles, float resultAngle);
};

}  // namespace Game

SR_ENUM(Game::WheelData::GiftType, Gold, Gem);
