#pragma once
// Haptics for tests: the patterns played, in order. It keeps the latest thousand or so, in
// room made at once, so that a long headless run neither grows it nor allocates in play.
#include "platform/services/HapticsService.h"

#include <cstddef>
#include <vector>

namespace Platform {

class FakeHapticsService : public HapticsService {
public:
    static constexpr size_t kMostKept = 1024;

    FakeHapticsService() { played_.reserve(kMostKept); }
    void Play(HapticPattern pattern) override {
        if (played_.size() >= kMostKept) played_.erase(played_.begin(), played_.begin() + kMostKept / 2);
        played_.push_back(pattern);
    }
    const std::vector<HapticPattern>& Played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPattern> played_;
};

}  // namespace Platform
