/*
 * Plays both steps of a review without a store. Each returns its operation at once and completes
 * it through DeferredCalls on a later frame, so the caller can attach to it first.
 */
#include "platform/services/DesktopReviewService.h"

#include "platform/core/Log.h"
#include "platform/services/DeferredCalls.h"
#include "platform/services/Services.h"

namespace Platform {

ReviewOperation DesktopReviewService::RequestReviewFlow() {
    ReviewOperation op;
    // The first request gets 1, the next 2.
    const ReviewInfo info{nextFlow_++};
    // The operation owns its result, so completing it never touches the service.
    DeferredCalls::PostNextFrame([op, info]() mutable { op.Complete(ReviewError::None, info); });
    return op;
}

ReviewOperation DesktopReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    ReviewOperation op;
    const ReviewError error = info ? ReviewError::None : ReviewError::NoFlowInfo;
    // Without flow info nothing opens, and the operation completes with NoFlowInfo, also on a
    // later frame.
    if (info) {
        Log::Info("Review: a phone would show the store's review sheet now");
        if (!StorePage().empty()) Services::Browser().Open(StorePage());
    }
    DeferredCalls::PostNextFrame([op, error]() mutable { op.Complete(error); });
    return op;
}

}  // namespace Platform
