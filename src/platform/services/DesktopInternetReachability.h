#pragma once
// Reachability on the desktop: online while some network interface other than loopback is
// up and has an address. --offline forces offline, to try the game's no-connection path.
#include "platform/services/InternetReachability.h"

struct ifaddrs;

namespace Platform {

class DesktopInternetReachability : public InternetReachability {
public:
    NetworkReach Reach() const override;
    void SetForcedOffline(bool offline) { forcedOffline_ = offline; }
    bool IsForcedOffline() const { return forcedOffline_; }

    // The verdict on a list of interfaces as getifaddrs gives it.
    static NetworkReach Classify(const ifaddrs* interfaces);

private:
    bool forcedOffline_ = false;
};

}  // namespace Platform
