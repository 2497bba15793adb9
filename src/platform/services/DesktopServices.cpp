/*
 * Builds the desktop version of each service and hands its ownership to Services, where the game
 * reaches it through the base interface. Settings from the config go in at construction, or just
 * before the handover.
 */
#include "platform/services/DesktopServices.h"

#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopDeviceMute.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/services/DesktopInternetReachability.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/DesktopReviewService.h"
#include "platform/services/DesktopSocialSdk.h"
#include "platform/services/DesktopWebBrowser.h"
#include "platform/services/Services.h"
#include "platform/services/TableLocalizationService.h"

namespace Platform {

void DesktopServices::Install(const DesktopServicesConfig& config) {
    Services::SetAnalytics(std::make_unique<DesktopAnalyticsService>(config.dataFolder));
    Services::SetSocial(std::make_unique<DesktopSocialSdk>());
    Services::SetHaptics(std::make_unique<DesktopHapticsService>());
    // Reads the saved schedule while being built, so the data folder must be set in the config by
    // now; the analytics service above opens its file only at the first event.
    Services::SetNotifications(std::make_unique<DesktopNotificationService>(config.dataFolder));
    Services::SetReview(std::make_unique<DesktopReviewService>());
    const std::string folder = config.localizationFolder.empty() ? TableLocalizationService::DefaultFolder()
                                                                 : config.localizationFolder;
    Services::SetLocalization(std::make_unique<TableLocalizationService>(folder, config.language));
    auto internet = std::make_unique<DesktopInternetReachability>();
    // Set while the concrete type is still at hand: after the move below, this pointer is null.
    internet->SetForcedOffline(config.offline);
    Services::SetInternet(std::move(internet));
    Services::SetMute(std::make_unique<DesktopDeviceMute>());
    Services::SetBrowser(std::make_unique<DesktopWebBrowser>());
}

}  // namespace Platform
