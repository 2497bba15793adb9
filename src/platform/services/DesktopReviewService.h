#pragma once
// A desktop has no store to review in: both steps succeed on the next frame, and the launch
// opens the store page (when one was set) in the web browser instead.
#include "platform/services/ReviewService.h"

namespace Platform {

class DesktopReviewService : public ReviewService {
public:
    ReviewOperation RequestReviewFlow() override;
    ReviewOperation LaunchReviewFlow(const ReviewInfo& info) override;

private:
    uint64_t nextFlow_ = 1;
};

}  // namespace Platform
