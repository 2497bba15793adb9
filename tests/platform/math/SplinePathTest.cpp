/*
 * Builds small paths on scene nodes and checks the curve's shape, length and travel against values
 * that can be worked out by hand. Points are set in the node's local space, while queries answer
 * in world space. A percent runs from 0 to 1 and means a share of the path's length, so positions,
 * lengths and travel can be checked against one another. The later tests move the node or edit the
 * points between queries, and expect the next answer to follow the change.
 */
#include "platform/core/JsonFileReader.h"
#include "platform/core/NodeTemplate.h"
#include "platform/math/SplinePath.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

using namespace Platform;

namespace {

// Tolerance for walked distances, taking one world unit as a metre.
constexpr double kMillimetre = 1e-3;

class SplinePathTest : public TestSupport::EngineFixture {
protected:
    // Each call makes a new node, so the paths of one test do not affect each other. The node
    // starts unmoved, which makes local and world positions equal until a test moves it.
    SplinePath* Path(std::vector<Vec3> points, const std::string& name = "Path") {
        auto* path = Node(name)->AddComponent<SplinePath>();
        path->SetPoints(std::move(points));
        return path;
    }
    // Points on a quarter circle of radius r about the origin, from +x round to +z.
    static std::vector<Vec3> QuarterCircle(float r, int count) {
        std::vector<Vec3> points;
        for (int i = 0; i < count; ++i) {
            // The first and last points land on the two ends of the quarter. With count 7 they are
            // 15 degrees apart, so i = 3 gives 45 degrees. count must be at least 2, or this
            // divides 0 by 0.
            const double a = std::numbers::pi / 2 * i / (count - 1);
            points.emplace_back(r * std::cos(a), 0.0f, r * std::sin(a));
        }
        return points;
    }
};

// Compares the distance between the points, not each axis, so the tolerance is a radius around b.
// A NaN coordinate fails as well, because no comparison with NaN holds.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                                      << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F(SplinePathTest, PointsOnALineGiveExactlyThatLine) {
    // Uneven spacing and a point doubling back would make a careless curve overshoot.
    const std::vector<std::vector<Vec3>> cases = {
        {{0, 0, 0}, {0, 0, 10}},
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}},
        {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 9}, {0, 0, 10}},
        {{0, 0, 0}, {0, 0, 7}, {0, 0, 7.2f}, {0, 0, 10}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        SplinePath* path = Path(cases[i]);
        EXPECT_NEAR(path->CalculateLength(), 10.0, 1e-4);
        // Every case runs from z = 0 to z = 10, so percent p must lie at z = 10p however the
        // points between are spaced: 0.13 gives 1.3.
        for (double p : {0.0, 0.13, 0.5, 0.77, 1.0}) {
            const SplineSample s = path->Evaluate(p);
            ExpectNear(s.position, {0, 0, static_cast<float>(10 * p)}, 1e-4f,
                       "position at " + std::to_string(p));
            ExpectNear(s.forward, {0, 0, 1}, 1e-5f, "forward");
        }
    }
}

TEST_F(SplinePathTest, QuarterCircleLengthIsCloseToTheArc) {
    SplinePath* path = Path(QuarterCircle(10, 7));
    const double arc = 10 * std::numbers::pi / 2;
    // The tolerance is tight enough to tell a curve from straight lines. Six chords of 15 degrees
    // add up to about 15.663 against an arc of 15.708, which misses by 0.045 where only 0.016 is
    // allowed.
    EXPECT_NEAR(path->CalculateLength(), arc, arc * 0.001);
    // No loops or bulges: the curve stays close to the circle all the way (the end stretches
    // leave along their chords, so they sag a little).
    for (double p = 0; p <= 1.0; p += 0.01)
        EXPECT_NEAR(glm::length(path->EvaluatePosition(p)), 10.0f, 0.06f) << p;
}

TEST_F(SplinePathTest, PercentIsAFractionOfTheLengthSoTravelIsExact) {
    // A curve with bends of different sharpness: the speed along the raw curve varies,
    // equal percent steps must not.
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 3}, {2, 0, 5}, {2, 1, 12}, {-4, 0, 13}, {-4, 0, 20}});
    const double length = path->CalculateLength();
    // Walks the curve in tiny equal percent steps and adds up the chords.
    auto walk = [&](double to, int steps, double* maxStepError) {
        double walked = 0;
        Vec3 previous = path->EvaluatePosition(0);
        for (int i = 1; i <= steps; ++i) {
            const Vec3 p = path->EvaluatePosition(to * i / steps);
            // The difference is taken in double, so subtracting two close points adds no float
            // rounding to a step of little more than a thousandth of a unit.
            const double step = glm::distance(glm::dvec3(p), glm::dvec3(previous));
            // The expected step is the walked share of the length divided by the number of steps.
            // Callers that only want the sum pass nullptr.
            if (maxStepError) *maxStepError = std::max(*maxStepError, std::abs(step - to * length / steps));
            walked += step;
            previous = p;
        }
        return walked;
    };
    double maxStepError = 0;
    EXPECT_NEAR(walk(1.0, 20000, &maxStepError), length, kMillimetre);
    EXPECT_LT(maxStepError, 1e-5) << "equal percent steps cover equal distances, with no jumps";
    // Travel's percent goes back into the walk, which must then measure the distance asked for.
    // The straight lines between the points already add up to about 26, so none of these distances
    // is cut off at the end.
    for (float d : {0.5f, 4.0f, 11.25f, 23.0f})
        EXPECT_NEAR(walk(path->Travel(0, d), 10000, nullptr), d, kMillimetre) << "travel " << d;
}

TEST_F(SplinePathTest, TravelClampsToTheEnds) {
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 8}});
    struct Case {
        double start;
        float distance;
        double expected;
    };
    // On a length of 8, a distance of 2 is 0.25 of the path. The last case shows that the start is
    // clamped before the distance is added: -3 becomes 0 and the result is 0.25, where clamping
    // only the sum would give 0.
    const Case cases[] = {
        {0.0, 0.0f, 0.0},  {0.0, -2.0f, 0.0},  {0.0, 2.0f, 0.25}, {0.0, 8.0f, 1.0}, {0.0, 50.0f, 1.0},
        {0.5, 2.0f, 0.75}, {0.5, -2.0f, 0.25}, {0.5, -9.0f, 0.0}, {1.0, 1.0f, 1.0}, {-3.0, 2.0f, 0.25},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(path->Travel(c.start, c.distance), c.expected) << c.start << " + " << c.distance;
    EXPECT_FLOAT_EQ(path->CalculateLength(0.25, 0.75), 4.0f);
    // The order of the two percents does not matter, and the length never comes out negative.
    // Below, -1 and 2 are clamped to 0 and 1, which gives the whole 8.
    EXPECT_FLOAT_EQ(path->CalculateLength(0.75, 0.25), 4.0f);
    EXPECT_FLOAT_EQ(path->CalculateLength(-1, 2), 8.0f);
}

TEST_F(SplinePathTest, SamplesFollowTheNodeInWorldSpace) {
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 4}, {2, 0, 8}});
    // Both values are taken before the node moves, while world and local space still agree, so
    // they serve as the local reference below.
    const float localLength = path->CalculateLength();
    const Vec3 localEnd = path->Evaluate(1).forward;

    SceneNode& node = path->Node();
    node.SetPosition({5, 1, 0});
    node.SetRotation(Euler(0, 90, 0));
    // No explicit rebuild: a moved node is noticed on the next query.
    ExpectNear(path->Evaluate(0).position, {5, 1, 0}, 1e-5f, "start");
    ExpectNear(path->Evaluate(1).position, node.TransformPoint({2, 0, 8}), 1e-4f, "end");
    ExpectNear(path->GetPointPosition(2), node.TransformPoint({2, 0, 8}), 1e-5f, "last point");
    ExpectNear(path->Evaluate(0).forward, {1, 0, 0}, 1e-5f, "start direction turned by 90 degrees");
    ExpectNear(path->Evaluate(1).forward, Euler(0, 90, 0) * localEnd, 1e-5f, "end direction");
    EXPECT_NEAR(path->CalculateLength(), localLength, 1e-4);

    // Scaling by 2 doubles every distance between points, so the world length doubles too.
    node.SetLocalScale(Vec3(2));
    path->RebuildImmediate();
    EXPECT_NEAR(path->CalculateLength(), 2 * localLength, 1e-3);
}

TEST_F(SplinePathTest, RotationLooksAlongThePathWithUpKeptUpright) {
    SplinePath* path = Path({{0, 0, 0}, {10, 0, 0}, {20, 5, 0}});
    for (double p : {0.0, 0.4, 0.8, 1.0}) {
        const SplineSample s = path->Evaluate(p);
        ExpectNear(s.rotation * Axis::Forward, s.forward, 1e-5f, "rotation's forward");
        ExpectNear(s.rotation * Axis::Up, s.up, 1e-5f, "rotation's up");
        EXPECT_NEAR(glm::dot(s.up, s.forward), 0.0f, 1e-5f);
        // The last stretch climbs 5 over 10, about 27 degrees, where an upright up vector has y
        // near 0.89. The limit of 0.8 leaves room for the bend.
        EXPECT_GT(s.up.y, 0.8f) << "no roll on a road that only climbs";
        // The path stays in the plane z = 0, so any z in the up vector would be roll.
        EXPECT_NEAR(s.up.z, 0.0f, 1e-5f);
        EXPECT_DOUBLE_EQ(s.percent, p);
    }
    // Start and end directions are the first and last stretch, which is what chains stages.
    ExpectNear(path->Evaluate(0).forward, {1, 0, 0}, 1e-5f, "start");
    ExpectNear(path->Evaluate(1).forward, glm::normalize(Vec3(10, 5, 0)), 1e-5f, "end");
}

TEST_F(SplinePathTest, ShortOrDegeneratePathsAreReportedAndStaySafe) {
    SplinePath* empty = Path({}, "Empty");
    empty->Node().SetPosition({1, 2, 3});
    EXPECT_FLOAT_EQ(empty->CalculateLength(), 0.0f);
    ExpectNear(empty->Evaluate(0.5).position, {1, 2, 3}, 1e-6f);
    // With a length of 0 a distance cannot be divided into a percent. Any forward travel reaches
    // the end, and no travel stays at the start.
    EXPECT_DOUBLE_EQ(empty->Travel(0, 1), 1.0);
    EXPECT_DOUBLE_EQ(empty->Travel(0, 0), 0.0);
    // Four queries have run by now. The count is read before the next short path is made, so it
    // covers the empty one alone.
    EXPECT_EQ(Log::ErrorCount(), 1u) << "reported once, not on every query";
    EXPECT_TRUE(ErrorMentions({"Empty", "at least two"}));

    SplinePath* one = Path({{4, 0, 0}}, "One");
    ExpectNear(one->Evaluate(0.7).position, {4, 0, 0}, 1e-6f);

    // Repeated points: no NaN, and the line is still the line.
    SplinePath* repeated = Path({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(repeated->CalculateLength(), 10.0f, 1e-4f);
    for (double p = 0; p <= 1.0; p += 0.05) {
        const SplineSample s = repeated->Evaluate(p);
        EXPECT_FALSE(std::isnan(s.position.z) || std::isnan(s.forward.z)) << p;
        EXPECT_NEAR(s.position.z, 10 * p, 1e-3) << p;
    }
    // All points in one place: length 0, still a usable sample.
    SplinePath* point = Path({{1, 1, 1}, {1, 1, 1}});
    EXPECT_FLOAT_EQ(point->CalculateLength(), 0.0f);
    EXPECT_FALSE(std::isnan(point->Evaluate(0.5).forward.x));
}

TEST_F(SplinePathTest, EditedPointsAreNoticed) {
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(path->CalculateLength(), 10.0f, 1e-4f);
    // Writes the field directly, without SetPoints or a rebuild, so the next query has to notice
    // the change itself.
    path->points[1] = {0, 0, 20};
    EXPECT_NEAR(path->CalculateLength(), 20.0f, 1e-4f);
}

TEST_F(SplinePathTest, AuthoredPointsLoadAndCopyWithTheTemplate) {
    const Json json = Json::parse(R"({
        "name": "Stage", "rotation": [0, 90, 0],
        "components": [ { "type": "SplinePath", "points": [[0, 0, 0], [0, 0, 6], [0, 0, 12]] } ] })");
    JsonFileReader reader("stages/test.json");
    NodeTemplate tpl(ReadNodeTree(json, reader));
    ASSERT_EQ(reader.ErrorCount(), 0u);
    SceneNode* copy = Instantiate(tpl, nullptr);
    auto* path = copy->GetComponent<SplinePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->CalculateLength(), 12.0f, 1e-4f);
    // The template's rotation of 90 degrees about y turns local +z into world +x, so the last
    // point (0, 0, 12) ends up at (12, 0, 0).
    ExpectNear(path->Evaluate(1).position, {12, 0, 0}, 1e-4f);
}

}  // namespace
