#pragma once
// A smooth path through control points, the track's backbone: stage parts carry one and
// the shoe drives along them.
//
// The curve is a centripetal Catmull-Rom spline through the points (it passes through
// every point, never loops or overshoots between two of them, and a row of points on a
// line gives exactly that line). It leaves its first point heading for the second and
// reaches its last point coming from the one before: a stage's start and end directions
// are its first and last stretch, so parts chain predictably. A bend that must end on an
// exact heading ends with a short straight stretch. Percent means "fraction of the length": percent 0.5 is
// the point halfway along by distance, so Travel and CalculateLength are plain arithmetic
// and Evaluate turns a length into a place through an arc-length table, refined with
// Newton steps so every answer holds to well under a millimetre.
//
// Samples live in world space. They are rebuilt lazily when the points or the node's
// transform change; RebuildImmediate() rebuilds them now (after moving the node, before
// the next query, to keep the cost out of a later frame).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/math/SplineSample.h"

#include <cstdint>
#include <vector>

namespace Platform {

class SplinePath : public Component {
public:
    // The control points in the node's own space, in driving order; none by default. A
    // usable path needs at least two.
    std::vector<Vec3> points;

    void Reflect(FieldVisitor& v) override;

    void SetPoints(std::vector<Vec3> newPoints);
    int PointCount() const { return static_cast<int>(points.size()); }
    // A control point in world space (the node's origin for an index out of range).
    Vec3 GetPointPosition(int index) const;

    // Recomputes the world-space samples now.
    void RebuildImmediate();

    // Percent is clamped to 0..1.
    SplineSample Evaluate(double percent) const;
    void Evaluate(double percent, SplineSample& out) const;
    Vec3 EvaluatePosition(double percent) const;
    // Length between two percents (in either order), in world units.
    float CalculateLength(double from = 0.0, double to = 1.0) const;
    // The percent reached from `start` after `distance` world units along the path
    // (backwards when negative), clamped to 0..1.
    double Travel(double start, float distance) const;

private:
    struct Segment {
        glm::dvec3 a, b, c, d;  // p(u) = a + b u + c u^2 + d u^3, u in 0..1, world space
    };

    void EnsureBuilt() const;
    void Build() const;
    // Where on the curve a length falls: segment index and parameter.
    void Locate(double length, int& segment, double& u) const;
    double SegmentLength(int segment, double u0, double u1) const;
    glm::dvec3 Position(int segment, double u) const;
    glm::dvec3 Derivative(int segment, double u) const;

    // Built state; rebuilt from `points` and the node's transform when either changes.
    mutable std::vector<Segment> segments_;
    mutable std::vector<double> tableLength_;  // arc length at each table entry
    mutable std::vector<double> tableU_;       // segment index + parameter at each entry
    mutable std::vector<Vec3> builtPoints_;
    mutable double length_ = 0;
    mutable Vec3 referenceUp_{0, 1, 0};
    mutable Vec3 origin_{0, 0, 0};
    mutable Vec3 originForward_{0, 0, 1};
    mutable uint64_t builtVersion_ = 0;
    mutable bool built_ = false;
    mutable bool reportedShort_ = false;
};
SR_DECLARE_COMPONENT(SplinePath);

}  // namespace Platform
