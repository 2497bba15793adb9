/*
 * Checks how a list of network interfaces is turned into a reachability answer, without depending
 * on the network of the machine. Hand-built ifaddrs lists go straight to the static Classify, the
 * forced-offline switch is tried on a real object, and the fake is checked for returning what was
 * set.
 */
#include "platform/services/DesktopInternetReachability.h"
#include "platform/services/FakeInternetReachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

using namespace Platform;

namespace {

TEST(Reachability, ForcedOfflineReportsNoInternetWhateverTheInterfaces) {
    DesktopInternetReachability reach;
    reach.SetForcedOffline(true);
    EXPECT_EQ(reach.Reach(), NetworkReach::NotReachable);
    EXPECT_FALSE(reach.IsReachable());
    reach.SetForcedOffline(false);
    reach.Reach();  // the machine's own answer; only that it answers is certain
}

TEST(Reachability, OnlyAnUpNonLoopbackInterfaceWithAnAddressCountsAsOnline) {
    struct Iface {
        unsigned flags;
        int family;  // AF_UNSPEC: no address at all
    };
    struct Case {
        std::vector<Iface> interfaces;
        NetworkReach expected;
    };
    // Both flags are needed to count as online: the case with IFF_UP alone expects NotReachable.
    constexpr unsigned up = IFF_UP | IFF_RUNNING;
    const Case cases[] = {
        {{}, NetworkReach::NotReachable},
        {{{up | IFF_LOOPBACK, AF_INET}, {up | IFF_LOOPBACK, AF_INET6}}, NetworkReach::NotReachable},
        {{{IFF_UP, AF_INET}}, NetworkReach::NotReachable},  // up, but no carrier
        {{{up, AF_PACKET}}, NetworkReach::NotReachable},    // a link without an address
        {{{up, AF_UNSPEC}}, NetworkReach::NotReachable},
        {{{up | IFF_LOOPBACK, AF_INET}, {up, AF_INET6}}, NetworkReach::ViaLocalNetwork},
        {{{up, AF_INET}}, NetworkReach::ViaLocalNetwork},
    };
    for (const auto& c : cases) {
        // The nodes point into these two vectors, so both get their full size up front; growing
        // them in the loop could move the elements and leave ifa_addr and ifa_next dangling.
        std::vector<sockaddr_storage> addresses(c.interfaces.size());
        std::vector<ifaddrs> list(c.interfaces.size());
        char name[] = "test0";
        for (size_t i = 0; i < list.size(); ++i) {
            list[i] = {};
            list[i].ifa_name = name;
            list[i].ifa_flags = c.interfaces[i].flags;
            addresses[i].ss_family = static_cast<sa_family_t>(c.interfaces[i].family);
            list[i].ifa_addr =
                c.interfaces[i].family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addresses[i]);
            list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
        }
        // data() of an empty vector need not be null, so the case without interfaces passes null
        // itself.
        EXPECT_EQ(DesktopInternetReachability::Classify(list.empty() ? nullptr : list.data()), c.expected)
            << "case with " << c.interfaces.size() << " interfaces";
    }
}

TEST(Reachability, FakeAnswersWhatTheTestSet) {
    FakeInternetReachability reach;
    EXPECT_TRUE(reach.IsReachable());
    reach.Set(NetworkReach::ViaCarrierData);
    EXPECT_TRUE(reach.IsReachable());
    reach.SetOnline(false);
    EXPECT_FALSE(reach.IsReachable());
    // The three IsReachable calls are counted; Set and SetOnline are not.
    EXPECT_EQ(reach.QueryCount(), 3);
}

}  // namespace
