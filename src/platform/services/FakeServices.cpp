/*
 * Puts a new fake into each slot of Services and binds the references of FakeServices to those
 * same objects. Services owns them; the destructor resets every slot, and the references end with
 * it.
 */
#include "platform/services/FakeServices.h"

#include "platform/services/Services.h"

#include <memory>

namespace Platform {
namespace {
// Installs a new fake and hands back the installed object.
template <class Fake, class Interface>
Fake& Install(void (*set)(std::unique_ptr<Interface>)) {
    auto fake = std::make_unique<Fake>();
    // Taken before the move leaves `fake` null; it stays valid until this slot is set again or
    // reset.
    Fake& ref = *fake;
    set(std::move(fake));
    return ref;
}
}  // namespace

FakeServices::FakeServices()
    : analytics(Install<FakeAnalyticsService>(&Services::SetAnalytics)),
      social(Install<FakeSocialSdk>(&Services::SetSocial)),
      haptics(Install<FakeHapticsService>(&Services::SetHaptics)),
      notifications(Install<FakeNotificationService>(&Services::SetNotifications)),
      review(Install<FakeReviewService>(&Services::SetReview)),
      localization(Install<FakeLocalizationService>(&Services::SetLocalization)),
      internet(Install<FakeInternetReachability>(&Services::SetInternet)),
      mute(Install<FakeDeviceMute>(&Services::SetMute)),
      browser(Install<FakeWebBrowser>(&Services::SetBrowser)) {}

FakeServices::~FakeServices() {
    Services::ResetToFakes();
}

}  // namespace Platform
