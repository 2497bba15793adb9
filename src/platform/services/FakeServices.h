#pragma once
// A fresh recording fake of every service for one test, with typed access:
//   Platform::FakeServices services;
//   ... play ...
//   EXPECT_EQ(services.analytics.DesignNames(), std::vector<std::string>{"FailRewarded"});
// Fresh fakes are put back when it goes, so the next test starts clean.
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

class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    FakeAnalyticsService& analytics;
    FakeSocialSdk& social;
    FakeHapticsService& haptics;
    FakeNotificationService& notifications;
    FakeReviewService& review;
    FakeLocalizationService& localization;
    FakeInternetReachability& internet;
    FakeDeviceMute& mute;
    FakeWebBrowser& browser;
};

}  // namespace Platform
