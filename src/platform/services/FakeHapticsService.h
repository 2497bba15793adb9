#pragma once
// Haptics for tests: the patterns played, in order.
#include "platform/services/HapticsService.h"

#include <vector>

namespace Platform {

class FakeHapticsService : public HapticsService {
public:
    void Play(HapticPattern pattern) override { played_.push_back(pattern); }
    const std::vector<HapticPattern>& Played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPattern> played_;
};

}  // namespace Platform
