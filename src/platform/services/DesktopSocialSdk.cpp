/*
 * Reports the SDK as started on a later frame and only logs app activation.
 */
#include "platform/services/DesktopSocialSdk.h"

#include "platform/core/Log.h"
#include "platform/services/DeferredCalls.h"

namespace Platform {

void DesktopSocialSdk::Initialize(InitCallback onInitialized, VisibilityCallback onVisibilityChanged) {
    onVisibilityChanged_ = std::move(onVisibilityChanged);
    DeferredCalls::PostNextFrame(
        [this, done = std::move(onInitialized)] {
            // Set before the callback runs, so that code already sees IsInitialized() return true.
            initialized_ = true;
            if (done) done();
        },
        life_);
}

void DesktopSocialSdk::ActivateApp() {
    Log::Info("Social SDK: app activation");
}

}  // namespace Platform
