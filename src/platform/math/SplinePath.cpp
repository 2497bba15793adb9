/*
 * Runs a smooth curve through control points in world space and answers queries by share of its
 * length, so equal steps of percent cover equal distances. Build turns each pair of neighbouring
 * points into a cubic and fills a table of running lengths. Locate uses that table, then Newton
 * steps, to turn a length into a segment and a parameter u from 0 to 1. Queries call EnsureBuilt
 * first, which rebuilds when the points or the node's transform have changed; the other helpers
 * rely on that having happened.
 */
#include "platform/math/SplinePath.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {

namespace {
// Longest stretch of curve one table entry covers. Newton steps make the answers exact
// whatever the spacing; the spacing only decides how good the first guess is.
constexpr double kTableStep = 0.5;
// A segment of rough length 10 gets 20 entries; one of length 1 would get 2 and is raised to 4.
constexpr int kMinEntriesPerSegment = 4;
constexpr int kMaxEntriesPerSegment = 1024;

// Five-point Gauss-Legendre on [-1, 1].
constexpr double kGaussX[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                               0.9061798459386640};
// Weights pair with kGaussX by index. They add up to 2, the width of [-1, 1], which is why
// SegmentLength multiplies by half the interval.
constexpr double kGaussW[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                               0.2369268850561891};

// Knot spacing of the centripetal variant: the square root of the chord. Coincident points
// get a tiny spacing instead of a division by zero.
double KnotSpacing(const glm::dvec3& a, const glm::dvec3& b) {
    // The floor takes effect for chords shorter than 1e-12.
    return std::max(std::sqrt(glm::length(b - a)), 1e-6);
}

}  // namespace

void SplinePath::Reflect(FieldVisitor& v) {
    v("points", points);
}

void SplinePath::SetPoints(std::vector<Vec3> newPoints) {
    points = std::move(newPoints);
    built_ = false;
}

Vec3 SplinePath::GetPointPosition(int index) const {
    // An index out of range yields the node's own position.
    if (index < 0 || index >= PointCount()) return Node().Position();
    return Node().TransformPoint(points[static_cast<size_t>(index)]);
}

void SplinePath::RebuildImmediate() {
    Build();
}

void SplinePath::EnsureBuilt() const {
    // Reflect hands `points` to a visitor, which can change them without going through SetPoints,
    // so the points are compared by value as well as the flag.
    if (built_ && builtVersion_ == Node().TransformVersion() && builtPoints_ == points) return;
    Build();
}

// Runs from const queries, so everything it writes is cached state derived from the points and the
// node.
void SplinePath::Build() const {
    const SceneNode& node = Node();
    const Mat4& m = node.LocalToWorld();
    builtVersion_ = node.TransformVersion();
    builtPoints_ = points;
    // Set before the early return below, so a path with too few points is not rebuilt on every
    // query.
    built_ = true;
    referenceUp_ = node.Up();
    origin_ = node.Position();
    originForward_ = node.Forward();
    segments_.clear();
    tableLength_.clear();
    tableU_.clear();
    length_ = 0;

    const size_t count = points.size();
    if (count < 2) {
        // Reports once, then stays quiet until the path has had two points again.
        if (!reportedShort_)
            ErrorOn(*this, "has " + std::to_string(count) + " control point(s); a path needs at least two");
        reportedShort_ = true;
        // A lone point replaces the node's position as the answer for every percent.
        if (count == 1) origin_ = Vec3(m * Vec4(points[0], 1.0f));
        return;
    }
    reportedShort_ = false;

    auto world = [&](size_t i) { return glm::dvec3(Vec3(m * Vec4(points[i], 1.0f))); };
    segments_.resize(count - 1);
    for (size_t i = 0; i + 1 < count; ++i) {
        const glm::dvec3 p1 = world(i);
        const glm::dvec3 p2 = world(i + 1);
        const double t12 = KnotSpacing(p1, p2);
        // At the two ends the path runs straight along its first and last stretch.
        glm::dvec3 m1, m2;
        if (i > 0) {
            const glm::dvec3 p0 = world(i - 1);
            const double t01 = KnotSpacing(p0, p1);
            // Slope at p1 for uneven knots, times t12 to make it per unit of u. For points at x 0,
            // 1 and 5 the spacings are 1 and 2, so m1 = 2 * (1 - 5/3 + 2), about 2.67.
            m1 = t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12);
        } else {
            m1 = p2 - p1;
        }
        if (i + 2 < count) {
            const glm::dvec3 p3 = world(i + 2);
            const double t23 = KnotSpacing(p2, p3);
            m2 = t12 * ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23);
        } else {
            m2 = p2 - p1;
        }
        Segment& s = segments_[i];
        s.a = p1;
        s.b = m1;
        // Power form of the cubic with end points p1, p2 and end slopes m1, m2: at u = 1 the four
        // coefficients add up to p2. Both segments at an inner point share the slope's direction
        // there, so the path has no corner.
        s.c = -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2;
        s.d = 2.0 * p1 - 2.0 * p2 + m1 + m2;
    }

    // The zero entry gives the first stretch a lower end, so Locate can work between entries k and
    // k + 1.
    tableLength_.push_back(0.0);
    tableU_.push_back(0.0);
    double total = 0;
    for (size_t i = 0; i < segments_.size(); ++i) {
        const int seg = static_cast<int>(i);
        const double rough = SegmentLength(seg, 0.0, 1.0);
        const int entries = std::clamp(static_cast<int>(std::ceil(rough / kTableStep)), kMinEntriesPerSegment,
                                       kMaxEntriesPerSegment);
        double u0 = 0;
        for (int k = 1; k <= entries; ++k) {
            const double u1 = static_cast<double>(k) / entries;
            // Summing the short pieces, rather than using `rough`, keeps length_ equal to the last
            // table entry.
            total += SegmentLength(seg, u0, u1);
            tableLength_.push_back(total);
            // Segment and parameter share one number: 2.25 is u = 0.25 in segment 2, and 3.0 is
            // both the end of segment 2 and the start of segment 3.
            tableU_.push_back(static_cast<double>(i) + u1);
            u0 = u1;
        }
    }
    length_ = total;
}

glm::dvec3 SplinePath::Position(int segment, double u) const {
    const Segment& s = segments_[static_cast<size_t>(segment)];
    return s.a + u * (s.b + u * (s.c + u * s.d));
}

glm::dvec3 SplinePath::Derivative(int segment, double u) const {
    const Segment& s = segments_[static_cast<size_t>(segment)];
    return s.b + u * (2.0 * s.c + u * 3.0 * s.d);
}

double SplinePath::SegmentLength(int segment, double u0, double u1) const {
    const double half = 0.5 * (u1 - u0);
    const double mid = 0.5 * (u1 + u0);
    double sum = 0;
    // Arc length is the integral of speed, sampled at five points mapped from [-1, 1] onto [u0,
    // u1].
    for (int i = 0; i < 5; ++i) sum += kGaussW[i] * glm::length(Derivative(segment, mid + half * kGaussX[i]));
    return sum * half;
}

// Needs at least one segment; callers return early when there are none.
void SplinePath::Locate(double length, int& segment, double& u) const {
    const size_t last = tableLength_.size() - 1;
    if (length <= 0) {
        segment = 0;
        u = 0;
        return;
    }
    if (length >= length_) {
        segment = static_cast<int>(segments_.size()) - 1;
        u = 1;
        return;
    }
    // Finds the first entry longer than `length`; the one before it starts the stretch. With
    // lengths 0, 0.5 and 1.0, a length of 0.7 finds index 2, so k becomes 1.
    size_t k = static_cast<size_t>(std::upper_bound(tableLength_.begin(), tableLength_.end(), length) -
                                   tableLength_.begin());
    // Keeps k + 1 inside the table.
    k = std::clamp<size_t>(k, 1, last) - 1;
    const double start = tableU_[k];
    segment = std::min(static_cast<int>(start), static_cast<int>(segments_.size()) - 1);
    // Takes off the segment number to leave a plain u within the segment.
    const double u0 = start - segment;
    const double u1 = tableU_[k + 1] - segment;
    const double want = length - tableLength_[k];
    const double span = tableLength_[k + 1] - tableLength_[k];
    // The first guess assumes even speed: 0.2 into a stretch of 0.5 lies 40% of the way from u0 to
    // u1. A stretch without length stays at u0.
    u = span > 0 ? u0 + (u1 - u0) * (want / span) : u0;
    // Newton on "length from u0 to u = want"; the guess is already close, so two or three
    // steps reach the precision of a double.
    for (int iteration = 0; iteration < 4; ++iteration) {
        const double error = SegmentLength(segment, u0, u) - want;
        if (std::abs(error) < 1e-9) break;
        const double speed = glm::length(Derivative(segment, u));
        // Where the curve almost stands still, dividing by the speed would throw u far off, so the
        // current guess is kept.
        if (speed < 1e-12) break;
        // The answer lies within this stretch, so clamping stops a step from overshooting into a
        // neighbour.
        u = std::clamp(u - error / speed, u0, u1);
    }
}

void SplinePath::Evaluate(double percent, SplineSample& out) const {
    EnsureBuilt();
    percent = std::clamp(percent, 0.0, 1.0);
    out.percent = percent;
    // With fewer than two points, the result is the origin Build chose, facing the node's forward.
    if (segments_.empty()) {
        out.position = origin_;
        out.rotation = LookRotation(originForward_, referenceUp_);
        out.forward = out.rotation * Axis::Forward;
        out.up = out.rotation * Axis::Up;
        return;
    }
    int segment = 0;
    double u = 0;
    Locate(percent * length_, segment, u);
    out.position = Vec3(Position(segment, u));
    glm::dvec3 tangent = Derivative(segment, u);
    // A vanishing derivative has no direction; the segment's chord is used, and if its ends
    // coincide too, the node's forward.
    if (glm::length(tangent) < 1e-9) tangent = Position(segment, 1.0) - Position(segment, 0.0);
    const Vec3 forward = glm::length(tangent) < 1e-9 ? originForward_ : Vec3(glm::normalize(tangent));
    out.rotation = LookRotation(forward, referenceUp_);
    out.forward = forward;
    out.up = out.rotation * Axis::Up;
}

SplineSample SplinePath::Evaluate(double percent) const {
    SplineSample sample;
    Evaluate(percent, sample);
    return sample;
}

Vec3 SplinePath::EvaluatePosition(double percent) const {
    EnsureBuilt();
    if (segments_.empty()) return origin_;
    int segment = 0;
    double u = 0;
    Locate(std::clamp(percent, 0.0, 1.0) * length_, segment, u);
    return Vec3(Position(segment, u));
}

float SplinePath::CalculateLength(double from, double to) const {
    EnsureBuilt();
    // The order of the ends does not matter: on a path of length 20, 0.75 to 0.25 gives 10.
    return static_cast<float>(std::abs(std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0)) * length_);
}

double SplinePath::Travel(double start, float distance) const {
    EnsureBuilt();
    start = std::clamp(start, 0.0, 1.0);
    // On a path without length, any forward distance reaches the end and any backward one the
    // start.
    if (!(length_ > 0)) return distance > 0 ? 1.0 : distance < 0 ? 0.0 : start;
    // On a path of length 20, start 0.5 and distance 5 give 15 / 20 = 0.75; a distance of -15
    // stops at 0.
    return std::clamp((start * length_ + static_cast<double>(distance)) / length_, 0.0, 1.0);
}

}  // namespace Platform
