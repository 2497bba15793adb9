#pragma once
// The platform services the game talks to, one current implementation each. A process
// starts with recording fakes, so headless runs and tests never write a file or open a
// page unless they install something else; the app installs the desktop ones
// (DesktopServices). Install replacements before the components that subscribe to a
// service's events (the mute switch, the language) are created.
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceMute.h"
#include "platform/services/HapticsService.h"
#include "platform/services/InternetReachability.h"
#include "platform/services/LocalizationService.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ReviewService.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/WebBrowser.h"

#include <memory>

namespace Platform {

class Services {
public:
    static AnalyticsService& Analytics();
    static SocialSdk& Social();
    static HapticsService& Haptics();
    static NotificationService& Notifications();
    static ReviewService& Review();
    static LocalizationService& Localization();
    static InternetReachability& Internet();
    static DeviceMute& Mute();
    static WebBrowser& Browser();

    // Each setter takes over the service; null puts a fresh fake back.
    static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    static void SetSocial(std::unique_ptr<SocialSdk> service);
    static void SetHaptics(std::unique_ptr<HapticsService> service);
    static void SetNotifications(std::unique_ptr<NotificationService> service);
    static void SetReview(std::unique_ptr<ReviewService> service);
    static void SetLocalization(std::unique_ptr<LocalizationService> service);
    static void SetInternet(std::unique_ptr<InternetReachability> service);
    static void SetMute(std::unique_ptr<DeviceMute> service);
    static void SetBrowser(std::unique_ptr<WebBrowser> service);

    // A fresh fake for every service, as the process started.
    static void ResetToFakes();
};

}  // namespace Platform
