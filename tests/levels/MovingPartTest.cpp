// A moving part swings about the place it was authored at, and tells ahead where it will be.
#include "levels/MovingPart.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <numbers>

namespace LevelTests {
namespace {

using RunnerTools::Scripts::MovingPart;

class MovingPartTest : public TestSupport::EngineFixture {
protected:
    // The node gets its place before the component is added, so the part finds it already standing
    // where it was authored. The three motion values are set afterwards, but before any frame
    // runs.
    MovingPart* Make(Platform::Vec3 at, Platform::Vec3 amplitude, float period, float phase) {
        node_ = Node("Sweeper");
        node_->SetLocalPosition(at);
        auto* part = node_->AddComponent<MovingPart>();
        part->amplitude = amplitude;
        part->period = period;
        part->phase = phase;
        return part;
    }
    // Points at the node of the latest Make call, so a test that made two parts could read just
    // the second through it.
    Platform::SceneNode* node_ = nullptr;
};

// With a period of 2 s and a phase of 0.25 the sine starts at 1, so x starts at 1 + 2 = 3. After
// 60 frames, one second, the argument is 0.75 of a turn, the sine is -1 and x is -1. The 150
// frames cover one and a quarter swings.
TEST_F(MovingPartTest, SwingsAboutItsAuthoredPlaceAlongItsAmplitude) {
    const Platform::Vec3 rest{1, 0, 5};
    Make(rest, {2, 0, 0}, 2.0f, 0.25f);
    // A quarter swing in, it starts at the far end; then it follows the sine wave.
    for (int frame = 1; frame <= 150; ++frame) {
        Frames(1);
        const double seconds = frame / 60.0;
        const float wave = static_cast<float>(std::sin(2.0 * std::numbers::pi * (seconds / 2.0 + 0.25)));
        ASSERT_NEAR(node_->LocalPosition().x, rest.x + 2.0f * wave, 1e-3f) << "frame " << frame;
        ASSERT_EQ(node_->LocalPosition().y, rest.y);
        ASSERT_EQ(node_->LocalPosition().z, rest.z);
    }
}

TEST_F(MovingPartTest, TellsWhereItWillBeSecondsAhead) {
    MovingPart* part = Make({0, 0, 10}, {0, 0, 3}, 1.7f, 0.1f);
    Frames(7);
    for (float ahead : {0.0f, 0.25f, 1.0f, 2.5f}) {
        SCOPED_TRACE(ahead);
        // The forecast has to be taken before the frames run, because it counts from the part's
        // present time. The passes follow on from each other and start after 7, 7, 22 and 82
        // frames, so different points of the swing are tried.
        const Platform::Vec3 expected = part->RestPosition() + part->OffsetAfter(ahead);
        // The four values give 0, 15, 60 and 150 frames, so rounding adds no time error.
        const int frames = static_cast<int>(std::lround(ahead * 60.0f));
        Frames(frames);
        EXPECT_NEAR(node_->LocalPosition().z, expected.z, 1e-3f);
        EXPECT_GE(part->WaveAfter(0), -1.0f);
        EXPECT_LE(part->WaveAfter(0), 1.0f);
    }
}

TEST_F(MovingPartTest, APeriodOfZeroIsReportedAndThePartStandsStill) {
    MovingPart* part = Make({2, 0, 4}, {2, 0, 0}, 0.0f, 0.0f);
    Frames(30);
    EXPECT_EQ(node_->LocalPosition(), Platform::Vec3(2, 0, 4));
    // The amplitude is 2 here, so a zero offset shows that the period alone holds the part still,
    // in the forecast as well as in the node.
    EXPECT_EQ(part->OffsetAfter(1.0f), Platform::Vec3(0));
    EXPECT_TRUE(ErrorMentions({"MovingPart", "period", "stands still"}));
}

}  // namespace
}  // namespace LevelTests
