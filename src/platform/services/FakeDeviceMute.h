#pragma once
// The mute switch for tests: flipped by the test, raising the change like a phone would.
#include "platform/services/DeviceMute.h"

namespace Platform {

class FakeDeviceMute : public DeviceMute {
public:
    bool IsMuted() const override { return muted_; }
    void SetMuted(bool muted) {
        if (muted == muted_) return;
        muted_ = muted;
        MuteChanged.Raise(muted_);
    }

private:
    bool muted_ = false;
};

}  // namespace Platform
