/*
 * Stores analytics calls as plain records that a test can compare with what it expects.
 * Progression and design events go to separate lists, so order is kept within each list but not
 * between the two.
 */
#pragma once
// Analytics for tests: remembers every call in order.
#include "platform/services/AnalyticsService.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct ProgressionRecord {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression;
    // Compares all fields, so whole lists can be checked with one ==.
    bool operator==(const ProgressionRecord&) const = default;
};

struct DesignRecord {
    std::string name;
    // Empty when the event came without a value, which is not equal to a value of 0.
    std::optional<float> value;
    bool operator==(const DesignRecord&) const = default;
};

class FakeAnalyticsService : public AnalyticsService {
public:
    void Initialize() override { ++initializeCount_; }
    void ProgressionEvent(ProgressionStatus status, std::string_view progression) override {
        // Copied, since the view's text may be gone by the time a test looks. A level given as 3
        // arrives here as "3".
        progressions_.push_back({status, std::string(progression)});
    }
    using AnalyticsService::ProgressionEvent;

    int InitializeCount() const { return initializeCount_; }
    const std::vector<ProgressionRecord>& Progressions() const { return progressions_; }
    const std::vector<DesignRecord>& Designs() const { return designs_; }
    // The design events' names in order, which is what most checks compare.
    std::vector<std::string> DesignNames() const;
    void Clear();

protected:
    void RecordDesignEvent(std::string_view name, std::optional<float> value) override {
        designs_.push_back({std::string(name), value});
    }

private:
    int initializeCount_ = 0;
    std::vector<ProgressionRecord> progressions_;
    std::vector<DesignRecord> designs_;
};

}  // namespace Platform
