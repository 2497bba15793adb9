#pragma once
// Frame durations of a benchmark run and their percentiles.
#include <cstddef>
#include <vector>

namespace Platform {

class FrameTimes {
public:
    explicit FrameTimes(size_t expected = 0) { samples_.reserve(expected); }
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    size_t Count() const { return samples_.size(); }
    // The nearest-rank percentile (p in 0..100); 0 with no samples.
    double Percentile(double p) const;

private:
    std::vector<double> samples_;
};

}  // namespace Platform
