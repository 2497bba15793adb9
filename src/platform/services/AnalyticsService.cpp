/*
 * Gives each progression status the word written in reports, and turns a numeric level into text,
 * so level 3 goes on as "3".
 */
#include "platform/services/AnalyticsService.h"

namespace Platform {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

void AnalyticsService::ProgressionEvent(ProgressionStatus status, int level) {
    ProgressionEvent(status, std::to_string(level));
}

}  // namespace Platform
