#pragma once
// Whether the device could reach the internet, as the device itself reports it. Nothing
// is sent anywhere to find out.
namespace Platform {

enum class NetworkReach {
    NotReachable = 0,
    ViaCarrierData = 1,
    ViaLocalNetwork = 2,
};

class InternetReachability {
public:
    virtual ~InternetReachability() = default;
    virtual NetworkReach Reach() const = 0;
    // Anything but NotReachable counts as online.
    bool IsReachable() const { return Reach() != NetworkReach::NotReachable; }
};

}  // namespace Platform
