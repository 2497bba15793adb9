#pragma once
// The kinds of upgrade the upgrade page offers. Their numbers index the saved level list,
// so a kind keeps its number for good; new kinds go at the end.
#include "platform/core/Reflection.h"

#include <cstdint>

namespace Casual::Scripts {

enum class UpgradeType : int32_t {
    Health = 0,
    Damage = 1,
    AttackSpeed = 2,
    T1 = 3,
    T2 = 4,
    T3 = 5,
    T4 = 6,
    T5 = 7,
    T6 = 8,
    T7 = 9
};

}  // namespace Casual::Scripts

SR_ENUM(Casual::Scripts::UpgradeType, Health, Damage, AttackSpeed, T1, T2, T3, T4, T5, T6, T7);
