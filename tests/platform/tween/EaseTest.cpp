/*
 * Pins down the easing curves as plain functions of t, and the way an Ease is read from JSON. The
 * curve tests call EaseValue directly, first at and beyond both ends and then at chosen points in
 * between. The reading test goes through FieldTraits with a stub context that records errors, so
 * no engine or asset loading is involved.
 */
#include "platform/tween/Ease.h"

#include "platform/core/Reflection.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

// The ends test covers just the curves listed here, so a new one has to be added by hand.
const Ease kAll[] = {Ease::Linear,     Ease::InOutSine, Ease::OutBack, Ease::InBack, Ease::OutBounce,
                     Ease::InOutCubic, Ease::InCubic,   Ease::OutCirc, Ease::OutQuad};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(EnumName(e));
        // The ends are compared exactly: a tween that finishes must land on its target value, not
        // a rounding error away from it.
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        // Outside the pass the curve holds its ends.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
    }
}

TEST(EaseTest, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values follow from the usual formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
    // InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and OutCirc at 0.5 is sqrt(1 - 0.25) = 0.8660254.
    // The two Back rows mirror each other: 1 - 1.0802 = -0.0802.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first landing
        {Ease::OutBack, 0.7f, 1.0802f},                                            // overshoots the end...
        {Ease::InBack, 0.3f, -0.0802f},  // ...or pulls back before the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
    }
}

// Keeps the reported errors for the test to inspect; the other overrides exist because ReadContext
// needs them, and do nothing.
class StubReader : public ReadContext {
public:
    void Error(const std::string& message) override { errors.push_back(message); }
    void PushPath(std::string_view) override {}
    void PopPath() override {}
    void DeferReference(std::string, bool (*)(void*, SceneNode*), void*, const char*) override {}
    Asset* LoadAsset(const std::string&, bool (*)(const Asset*), Asset* (*)(), const char*) override {
        return nullptr;
    }
    std::vector<std::string> errors;
};

TEST(EaseTest, IsAuthoredByName) {
    StubReader reader;
    Ease ease = Ease::Linear;
    FieldTraits<Ease>::Read(ease, Json("OutBounce"), reader);
    EXPECT_EQ(ease, Ease::OutBounce);
    EXPECT_TRUE(reader.errors.empty());

    // An unknown name leaves the field at its previous value, here OutBounce from the read above,
    // and reports one error that quotes the bad name.
    FieldTraits<Ease>::Read(ease, Json("Wobbly"), reader);
    EXPECT_EQ(ease, Ease::OutBounce);
    ASSERT_EQ(reader.errors.size(), 1u);
    EXPECT_NE(reader.errors[0].find("Wobbly"), std::string::npos);

    EXPECT_STREQ(EnumName(Ease::OutQuad), "OutQuad");
}

TEST(EaseTest, AnUnknownNumberFallsBackToTheDefaultCurve) {
    // At 0.5 OutQuad gives 0.75 and Linear 0.5, so a fallback to Linear would be noticed.
    EXPECT_EQ(EaseValue(static_cast<Ease>(42), 0.5f), EaseValue(Ease::OutQuad, 0.5f));
}

}  // namespace
