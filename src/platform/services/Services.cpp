/*
 * Holds one current implementation per service in a single registry, and routes each getter and
 * setter to its slot. A slot creates its fake only when it is asked for while empty, so a service
 * installed before the first use never has a fake made for it. Setting or resetting a slot
 * destroys the service it held, so a reference from a getter must not be kept across that.
 */
#include "platform/services/Services.h"

#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeDeviceMute.h"
#include "platform/services/FakeHapticsService.h"
#include "platform/services/FakeInternetReachability.h"
#include "platform/services/FakeLocalizationService.h"
#include "platform/services/FakeNotificationService.h"
#include "platform/services/FakeReviewService.h"
#include "platform/services/FakeSocialSdk.h"
#include "platform/services/FakeWebBrowser.h"

namespace Platform {
namespace {
// Deletes the service through Interface, which therefore needs a virtual destructor.
template <class Interface, class Fake>
struct Slot {
    std::unique_ptr<Interface> current;
    Interface& Get() {
        // Also the way back after Set(nullptr): the fake appears on the next Get, not at once, and
        // further calls return that same object.
        if (!current) current = std::make_unique<Fake>();
        return *current;
    }
    void Set(std::unique_ptr<Interface> service) { current = std::move(service); }
};

struct Registry {
    Slot<AnalyticsService, FakeAnalyticsService> analytics;
    Slot<SocialSdk, FakeSocialSdk> social;
    Slot<HapticsService, FakeHapticsService> haptics;
    Slot<NotificationService, FakeNotificationService> notifications;
    Slot<ReviewService, FakeReviewService> review;
    Slot<LocalizationService, FakeLocalizationService> localization;
    Slot<InternetReachability, FakeInternetReachability> internet;
    Slot<DeviceMute, FakeDeviceMute> mute;
    Slot<WebBrowser, FakeWebBrowser> browser;
};

Registry& Current() {
    // Built on the first call, so a service can be asked for even while other static objects are
    // being initialised.
    static Registry registry;
    return registry;
}
}  // namespace

AnalyticsService& Services::Analytics() {
    return Current().analytics.Get();
}
SocialSdk& Services::Social() {
    return Current().social.Get();
}
HapticsService& Services::Haptics() {
    return Current().haptics.Get();
}
NotificationService& Services::Notifications() {
    return Current().notifications.Get();
}
ReviewService& Services::Review() {
    return Current().review.Get();
}
LocalizationService& Services::Localization() {
    return Current().localization.Get();
}
InternetReachability& Services::Internet() {
    return Current().internet.Get();
}
DeviceMute& Services::Mute() {
    return Current().mute.Get();
}
WebBrowser& Services::Browser() {
    return Current().browser.Get();
}

// The setters carry nothing over from the old service: handlers subscribed to its own events, such
// as LanguageChanged, do not move to the new one.
void Services::SetAnalytics(std::unique_ptr<AnalyticsService> s) {
    Current().analytics.Set(std::move(s));
}
void Services::SetSocial(std::unique_ptr<SocialSdk> s) {
    Current().social.Set(std::move(s));
}
void Services::SetHaptics(std::unique_ptr<HapticsService> s) {
    Current().haptics.Set(std::move(s));
}
void Services::SetNotifications(std::unique_ptr<NotificationService> s) {
    Current().notifications.Set(std::move(s));
}
void Services::SetReview(std::unique_ptr<ReviewService> s) {
    Current().review.Set(std::move(s));
}
void Services::SetLocalization(std::unique_ptr<LocalizationService> s) {
    Current().localization.Set(std::move(s));
}
void Services::SetInternet(std::unique_ptr<InternetReachability> s) {
    Current().internet.Set(std::move(s));
}
void Services::SetMute(std::unique_ptr<DeviceMute> s) {
    Current().mute.Set(std::move(s));
}
void Services::SetBrowser(std::unique_ptr<WebBrowser> s) {
    Current().browser.Set(std::move(s));
}

void Services::ResetToFakes() {
    // Moving in nine empty slots destroys the current services; each new fake is made on its next
    // use.
    Current() = Registry{};
}

}  // namespace Platform
