#pragma once
// The review service for tests: both steps finish on the next frame like the real ones;
// a test can make the request fail and count the steps asked for.
#include "platform/services/ReviewService.h"

#include <vector>

namespace Platform {

class FakeReviewService : public ReviewService {
public:
    ReviewOperation RequestReviewFlow() override;
    ReviewOperation LaunchReviewFlow(const ReviewInfo& info) override;

    // The error the next requests end with (default None).
    void SetRequestError(ReviewError error) { requestError_ = error; }
    int RequestCount() const { return requests_; }
    int LaunchCount() const { return static_cast<int>(launched_.size()); }
    // The flows passed to each launch, in order.
    const std::vector<uint64_t>& LaunchedFlows() const { return launched_; }

private:
    ReviewError requestError_ = ReviewError::None;
    int requests_ = 0;
    uint64_t nextFlow_ = 1;
    std::vector<uint64_t> launched_;
};

}  // namespace Platform
