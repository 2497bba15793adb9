#pragma once
// A desktop has no mute switch the game can read, so it is a setting the app sets
// (a key, a command-line flag); not muted by default.
#include "platform/services/DeviceMute.h"

namespace Platform {

class DesktopDeviceMute : public DeviceMute {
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
