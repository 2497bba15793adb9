#pragma once
// The store's in-app review in two steps, each finishing on a later frame: request a
// review flow, then launch it with the info the request returned.
#include "platform/services/ReviewOperation.h"

#include <string>

namespace Platform {

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual ReviewOperation RequestReviewFlow() = 0;
    // Done when the flow has ended (or the store declined to show it, which the app cannot
    // tell apart); an info without a flow ends with NoFlowInfo.
    virtual ReviewOperation LaunchReviewFlow(const ReviewInfo& info) = 0;

    // The web page a platform without an in-app review opens in its place (the desktop,
    // through the web browser service: http and https only); a phone's store ignores it.
    void SetStorePage(const std::string& address) { storePage_ = address; }
    const std::string& StorePage() const { return storePage_; }

private:
    std::string storePage_;
};

}  // namespace Platform
