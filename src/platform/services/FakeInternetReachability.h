#pragma once
// Reachability for tests: whatever the test sets (online by local network by default),
// and how often the game asked.
#include "platform/services/InternetReachability.h"

namespace Platform {

class FakeInternetReachability : public InternetReachability {
public:
    NetworkReach Reach() const override {
        ++queries_;
        return reach_;
    }
    void Set(NetworkReach reach) { reach_ = reach; }
    void SetOnline(bool online) {
        reach_ = online ? NetworkReach::ViaLocalNetwork : NetworkReach::NotReachable;
    }
    int QueryCount() const { return queries_; }

private:
    NetworkReach reach_ = NetworkReach::ViaLocalNetwork;
    mutable int queries_ = 0;
};

}  // namespace Platform
