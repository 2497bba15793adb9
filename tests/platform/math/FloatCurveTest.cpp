/*
 * Evaluates keyframe curves at chosen times and compares the results with values worked out by
 * hand. Between keys the curve is a cubic Hermite shaped by the tangents; before the first and
 * after the last key the two wrap modes decide. Keys are kept sorted by time, whether they come
 * from a constructor, AddKey or JSON. The last test also writes a curve back to JSON and reads it
 * again.
 */
#include "platform/core/JsonFileReader.h"
#include "platform/core/Log.h"
#include "platform/math/FloatCurve.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Platform;

namespace {

using Wrap = FloatCurve::WrapMode;

TEST(FloatCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_EQ(FloatCurve().Evaluate(0.3f), 0.0f);
    // The numbers are time, value, in tangent and out tangent. With a single key the slopes of 5
    // have no effect.
    const FloatCurve one{{2, 7, 5, 5}};
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

TEST(FloatCurveTest, HermiteBetweenKeys) {
    struct Case {
        const char* what;
        FloatCurve curve;
        float time;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // With flat tangents the curve is 3t² - 2t³, so a quarter gives 0.1875 - 0.03125 = 0.15625.
    // Tangents are slopes per unit of time and must be multiplied by the key spacing: keys 4 apart
    // with slope 1 form a straight line, which is 1 at time 1. Where two keys share a time, the
    // later one supplies the value.
    const Case cases[] = {
        {"flat", FloatCurve{{0, 3}, {1, 3}}, 0.4f, 3.0f},
        {"linear helper, midway", FloatCurve::Linear(0, 0, 2, 4), 1.0f, 2.0f},
        {"linear helper, a quarter", FloatCurve::Linear(1, 10, 3, 20), 1.5f, 12.5f},
        {"flat tangents ease: halfway", FloatCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"flat tangents ease: a quarter", FloatCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"tangents scale with the key spacing", FloatCurve{{0, 0, 0, 1}, {4, 4, 1, 0}}, 1.0f, 1.0f},
        {"a bump out of tangents alone", FloatCurve{{0, 0, 0, 2}, {1, 0, -2, 0}}, 0.5f, 0.5f},
        {"exactly on a key", FloatCurve{{0, 0}, {1, 5}, {2, 1}}, 1.0f, 5.0f},
        {"exactly on the last key", FloatCurve{{0, 0}, {1, 5}, {2, 1}}, 2.0f, 1.0f},
        {"infinite tangent holds, then steps", FloatCurve{{0, 1, 0, inf}, {1, 9}}, 0.99f, 1.0f},
        {"keys at one time make a jump", FloatCurve{{0, 0}, {1, 0}, {1, 5}, {2, 5}}, 1.0f, 5.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;

    // The out tangent is the slope leaving the key.
    const FloatCurve slope{{0, 0, 0, 2}, {1, 0, -2, 0}};
    // Estimates the slope over a very short step, hence the wide tolerance.
    EXPECT_NEAR((slope.Evaluate(1e-3f) - slope.Evaluate(0)) / 1e-3f, 2.0f, 0.01f);
}

TEST(FloatCurveTest, OutsideTheKeysByWrapMode) {
    // A ramp from 0 to 1 over [1, 3], steep tangents that must not be extrapolated.
    FloatCurve ramp{{1, 0, 0.5f, 0.5f}, {3, 1, 0.5f, 0.5f}};
    struct Case {
        Wrap pre, post;
        float time;
        float expected;
    };
    // The span is 2 long. Loop takes 7.5 back by whole spans to 1.5, giving 0.25, and shifts 0.5
    // forward to 2.5, giving 0.75. PingPong mirrors at the ends: 3.5 is 0.5 past the last key and
    // reads as 2.5, giving 0.75. In the last case time 5 lies after the keys, so the Loop set for
    // earlier times does not apply.
    const Case cases[] = {
        {Wrap::Clamp, Wrap::Clamp, -5.0f, 0.0f},    {Wrap::Clamp, Wrap::Clamp, 3.001f, 1.0f},
        {Wrap::Clamp, Wrap::Clamp, 40.0f, 1.0f},    {Wrap::Clamp, Wrap::Loop, 3.5f, 0.25f},
        {Wrap::Clamp, Wrap::Loop, 7.5f, 0.25f},     {Wrap::Loop, Wrap::Clamp, 0.5f, 0.75f},
        {Wrap::Loop, Wrap::Clamp, -2.5f, 0.25f},    {Wrap::Clamp, Wrap::PingPong, 3.5f, 0.75f},
        {Wrap::Clamp, Wrap::PingPong, 5.5f, 0.25f}, {Wrap::PingPong, Wrap::Clamp, 0.5f, 0.25f},
        {Wrap::PingPong, Wrap::Loop, -2.0f, 0.5f},  {Wrap::Loop, Wrap::Clamp, 5.0f, 1.0f},
    };
    for (const Case& c : cases) {
        ramp.preWrapMode = c.pre;
        ramp.postWrapMode = c.post;
        EXPECT_NEAR(ramp.Evaluate(c.time), c.expected, 1e-5f)
            << "pre " << static_cast<int>(c.pre) << " post " << static_cast<int>(c.post) << " at " << c.time;
    }
}

TEST(FloatCurveTest, KeysStayInTimeOrder) {
    FloatCurve curve{{2, 20}, {0, 0}, {1, 10}};
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    // Returns the index after sorting: among times 0, 1, 1.5 and 2 the new key is at 2.
    EXPECT_EQ(curve.AddKey({1.5f, 15}), 2);
    EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-6f);
}

TEST(FloatCurveTest, AuthoredInJson) {
    // Errors are provoked further down, so logging is silenced here and must be switched back on
    // at the end, as the setting is static.
    Log::SetQuiet(true);
    Log::ClearErrors();
    const Json json = Json::parse(R"({
        "postWrapMode": "PingPong",
        "keys": [ {"time": 1, "value": 2, "inTangent": 2, "outTangent": 2},
                  {"time": 0, "value": 0, "outTangent": 2} ] })");
    JsonFileReader reader("anim/test.json");
    FloatCurve curve;
    FieldTraits<FloatCurve>::Read(curve, json, reader);
    EXPECT_EQ(reader.ErrorCount(), 0u);
    ASSERT_EQ(curve.KeyCount(), 2u);
    EXPECT_EQ(curve.Keys()[0], Keyframe(0, 0, 0, 2)) << "sorted on load; a missing tangent is flat";
    EXPECT_EQ(curve.postWrapMode, Wrap::PingPong);
    EXPECT_EQ(curve.preWrapMode, Wrap::Clamp);
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, 1e-5f);
    // PingPong folds 1.5 back to 0.5, and with a slope of 2 both times give 1.
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.0f, 1e-5f);

    FloatCurve bad;
    FieldTraits<FloatCurve>::Read(bad, Json::parse(R"({"preWrapMode": "Bounce", "keys": [{"time": "x"}]})"),
                                  reader);
    // The unknown mode name and the non-numeric time count one error apiece; the reader had none
    // before. The curve stays usable, with the default mode and value 0.
    EXPECT_EQ(reader.ErrorCount(), 2u);
    EXPECT_EQ(bad.preWrapMode, Wrap::Clamp);
    EXPECT_EQ(bad.Evaluate(3), 0.0f);

    Platform::WriteContext write;
    const Json written = FieldTraits<FloatCurve>::Write(curve, write);
    FloatCurve again;
    FieldTraits<FloatCurve>::Read(again, written, reader);
    // Keys are compared whole, so tangents have to survive the round trip along with times and
    // values.
    EXPECT_EQ(again.Keys(), curve.Keys());
    EXPECT_EQ(again.postWrapMode, Wrap::PingPong);
    Log::SetQuiet(false);
}

}  // namespace
