/*
 * Answers both review steps on the next frame, but counts a request or records a launch's flow at
 * once.
 */
#include "platform/services/FakeReviewService.h"

#include "platform/services/DeferredCalls.h"

namespace Platform {

ReviewOperation FakeReviewService::RequestReviewFlow() {
    ++requests_;
    ReviewOperation op;
    // Error and flow number are fixed now, so a later SetRequestError affects only later requests;
    // a failed one uses up no number.
    const ReviewError error = requestError_;
    const ReviewInfo info{error == ReviewError::None ? nextFlow_++ : 0};
    DeferredCalls::PostNextFrame([op, error, info]() mutable { op.Complete(error, info); });
    return op;
}

ReviewOperation FakeReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    launched_.push_back(info.flow);
    ReviewOperation op;
    const ReviewError error = info ? ReviewError::None : ReviewError::NoFlowInfo;
    DeferredCalls::PostNextFrame([op, error]() mutable { op.Complete(error); });
    return op;
}

}  // namespace Platform
