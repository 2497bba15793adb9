#pragma once
// A desktop has no store to review in: both steps succeed on the next frame and nothing
// opens.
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
