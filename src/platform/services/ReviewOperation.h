#pragma once
// One step of the store's in-app review: asking for a review flow, or showing it. The
// result arrives on a later frame; a routine waits for it with
//   co_await WaitFor(request.Operation());
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>

namespace Platform {

enum class ReviewError {
    None = 0,
    Unavailable,  // the store cannot review now (no store, no account, quota used up)
    NoFlowInfo,   // a launch without the flow a successful request returned
};

// The flow a successful request hands over for the launch.
struct ReviewInfo {
    uint64_t flow = 0;  // 0: no flow
    explicit operator bool() const { return flow != 0; }
};

class ReviewOperation {
public:
    ReviewOperation() : result_(std::make_shared<Result>()) {}

    AsyncOperation Operation() const { return operation_; }
    bool IsDone() const { return operation_.IsDone(); }
    // Meaningful once done.
    ReviewError Error() const { return result_->error; }
    const ReviewInfo& Info() const { return result_->info; }

    // For the service that runs the step.
    void Complete(ReviewError error, ReviewInfo info = {});

private:
    struct Result {
        ReviewError error = ReviewError::None;
        ReviewInfo info;
    };
    AsyncOperation operation_;
    std::shared_ptr<Result> result_;
};

}  // namespace Platform
