#pragma once
#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace Game {

enum class HapticType : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

// The one way to buzz the phone: only while vibration is switched on.
class HapticManager {
public:
    static void Haptic(HapticType type);
};

}  // namespace Game

SR_ENUM(Game::HapticType, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact);
