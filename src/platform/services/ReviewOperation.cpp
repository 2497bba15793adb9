/*
 * Stores the result before completing, so code resumed by the completion can read it.
 */
#include "platform/services/ReviewOperation.h"

namespace Platform {

void ReviewOperation::Complete(ReviewError error, ReviewInfo info) {
    result_->error = error;
    result_->info = info;
    operation_.Complete();
}

}  // namespace Platform
