#pragma once
// Haptic feedback. The patterns are the ones phones offer; the game maps its own haptic
// types onto them (same order, same numbers).
namespace Platform {

enum class HapticPattern {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

class HapticsService {
public:
    virtual ~HapticsService() = default;
    virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace Platform
