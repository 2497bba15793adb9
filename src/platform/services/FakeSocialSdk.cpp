/*
 * Counts a start at once, settles it on the next frame, and forwards visibility changes to the
 * stored callback.
 */
#include "platform/services/FakeSocialSdk.h"

#include "platform/services/DeferredCalls.h"

namespace Platform {

void FakeSocialSdk::Initialize(InitCallback onInitialized, VisibilityCallback onVisibilityChanged) {
    ++initializeCount_;
    onVisibilityChanged_ = std::move(onVisibilityChanged);
    DeferredCalls::PostNextFrame(
        [this, done = std::move(onInitialized)] {
            // Read on that frame, so SetStartSucceeds still counts after Initialize.
            initialized_ = startSucceeds_;
            if (done) done();
        },
        life_);
}

void FakeSocialSdk::SetGameShown(bool shown) {
    if (onVisibilityChanged_) onVisibilityChanged_(shown);
}

}  // namespace Platform
