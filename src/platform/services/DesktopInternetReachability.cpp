/*
 * Judges whether the machine is online from its network interfaces alone; nothing is sent. Reach
 * gets the list from the system and leaves the verdict to Classify, which needs no live network
 * and can be given a made-up list.
 */
#include "platform/services/DesktopInternetReachability.h"

#include "platform/core/Log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace Platform {

NetworkReach DesktopInternetReachability::Reach() const {
    if (forcedOffline_) return NetworkReach::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // Unknown is better treated as online: the game then simply plays.
        Log::Warning(std::string("Reachability: cannot list the network interfaces (") +
                     std::strerror(errno) + "); counted as online");
        return NetworkReach::ViaLocalNetwork;
    }
    const NetworkReach reach = Classify(list);
    // The verdict is a plain value, so the list can go before it is returned.
    freeifaddrs(list);
    return reach;
}

NetworkReach DesktopInternetReachability::Classify(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        // getifaddrs gives a null address for interfaces that have none.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            return NetworkReach::ViaLocalNetwork;
    }
    // Also the answer for an empty list.
    return NetworkReach::NotReachable;
}

}  // namespace Platform
