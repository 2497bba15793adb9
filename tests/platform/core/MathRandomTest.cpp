/*
 * Checks the conversion between Euler angles and quaternions, and the bounds and repeatability of
 * the seeded random generator.
 */
#include "platform/core/Math.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(MathTest, EulerAppliesZThenXThenYAndReadsBackInRange) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {0, 270, 45}, {45, 180, 300}};
    for (const Vec3& e : cases) {
        // Different angle triples can describe one rotation, so the rotations are compared and not
        // the numbers read back.
        const Vec3 back = ToEuler(Euler(e));
        EXPECT_LT(Angle(Euler(back), Euler(e)), 0.01f) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // A turn of 90 about y takes forward to right (left-handed, y up).
    const Vec3 f = Euler(0, 90, 0) * Axis::Forward;
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    // At 90 about x the y and z turns share an axis, so just x is checked, with a looser
    // tolerance.
    EXPECT_NEAR(ToEuler(Euler(90, 0, 0)).x, 90.0f, 0.05f);
}

// Angles left at zero are skipped; the turn must be the full product all the same.
TEST(MathTest, EulerWithSomeAnglesAtZeroIsTheProductOfAllThreeTurns) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 123, 0}, {-40, 0, 0}, {0, 0, 75}, {30, 0, 200}, {0, -90, 15}};
    for (const Vec3& e : cases) {
        // The rightmost factor acts first: z, then x, then y.
        const Quat full =
            AngleAxis(e.y, Axis::Up) * AngleAxis(e.x, Axis::Right) * AngleAxis(e.z, Axis::Forward);
        const Quat q = Euler(e);
        // Comparing components is stricter than comparing angles, since q and -q are the same
        // rotation.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], full[i], 1e-6f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(RandomTest, IntegerUpperBoundExcludedFloatBoundsIncluded) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        // With three possible values, 2000 draws without a 2 would mean the lower bound is
        // excluded.
        sawMin = sawMin || v == 2;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::InitState(42);
    const int first = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

}  // namespace
