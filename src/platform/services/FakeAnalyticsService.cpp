/*
 * Copies out the recorded design names in order, repeats included, and resets the record so a test
 * can start counting afresh.
 */
#include "platform/services/FakeAnalyticsService.h"

namespace Platform {

std::vector<std::string> FakeAnalyticsService::DesignNames() const {
    std::vector<std::string> names;
    names.reserve(designs_.size());
    for (const auto& d : designs_) names.push_back(d.name);
    return names;
}

void FakeAnalyticsService::Clear() {
    initializeCount_ = 0;
    progressions_.clear();
    designs_.clear();
}

}  // namespace Platform
