#pragma once
// A desktop has nothing to vibrate.
#include "platform/services/HapticsService.h"

namespace Platform {

class DesktopHapticsService : public HapticsService {
public:
    void Play(HapticPattern) override {}
};

}  // namespace Platform
