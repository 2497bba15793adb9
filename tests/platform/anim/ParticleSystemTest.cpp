/*
 * Checks particle effects by stepping an engine a fixed number of frames and reading back counts,
 * play state and billboards. The fixture builds each effect on an inactive node, so a test sets
 * its fields first and then activates the node to start it. The last part plays one busy effect
 * twice from the same seed, with particle places kept and not kept, records both runs as traces
 * and requires equal lives from them.
 */
#include "platform/anim/ParticleMotion.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Platform;

namespace {

// The frame counts below rest on this step: 30 frames make 0.5 s and 60 make 1 s.
constexpr float kFrame = 1.0f / 60;

class ParticleSystemTest : public ::testing::Test {
protected:
    // An inactive node, so the fields are set before the effect wakes (as a scene loads it).
    ParticleSystem* MakeEffect(const char* name = "Confetti") {
        // With no steady rate and no speed, a test sees only the particles it asks for, and they
        // stay put. The caller must activate the node itself once its fields are set.
        SceneNode* n = engine.MainScene().CreateNode(name);
        n->SetActive(false);
        auto* ps = n->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startSpeed = {0, 0};
        ps->randomSeed = 7;
        return ps;
    }
    Engine engine;
};

// The first burst appears in frame 1 and lives 60 frames, so it is gone in frame 61. The second
// appears in frame 30 and is gone in frame 90. The effect counts as playing until its last
// particle dies, although emission ends at 1 s.
TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndParticlesDieAtTheEndOfTheirLives) {
    ParticleSystem* ps = MakeEffect();
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = {1, 1};
    ps->bursts = {{0, 10}, {0.5f, 5}};
    ps->Node().SetActive(true);  // plays on awake
    EXPECT_TRUE(ps->IsPlaying());

    engine.StepFrames(1, kFrame);
    EXPECT_EQ(ps->ParticleCount(), 10);
    engine.StepFrames(28, kFrame);
    EXPECT_EQ(ps->ParticleCount(), 10);
    engine.StepFrames(1, kFrame);  // 0.5 s
    EXPECT_EQ(ps->ParticleCount(), 15);
    engine.StepFrames(30, kFrame);  // 1 s: the first ten are a frame short of one second old
    EXPECT_EQ(ps->ParticleCount(), 15);
    EXPECT_FALSE(ps->IsEmitting());  // the one cycle is over
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(ps->ParticleCount(), 5);
    EXPECT_TRUE(ps->IsPlaying());
    engine.StepFrames(28, kFrame);
    EXPECT_EQ(ps->ParticleCount(), 5);
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());
}

// Particles live 10 s here, so none die and three cycles of 3 leave 9.
TEST_F(ParticleSystemTest, ALoopingEffectRepeatsItsBurstsEveryCycleUpToItsLimit) {
    ParticleSystem* ps = MakeEffect();
    ps->duration = 0.5f;
    ps->startLifetime = {10, 10};
    ps->bursts = {{0, 3}};
    ps->Node().SetActive(true);
    engine.StepFrames(61, kFrame);  // cycles start at 0, 0.5 and 1.0 s
    EXPECT_EQ(ps->ParticleCount(), 9);

    // The nine old particles are cleared first, so the count of 4 shows that Emit itself is cut
    // off at the limit.
    ps->maxParticles = 4;
    ps->Clear();
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 4);
}

// 120 frames are 2 s, so 30 a second gives 60. One either way is allowed for rounding at the frame
// edges.
TEST_F(ParticleSystemTest, TheSteadyRateEmitsPerSecondWhatItSays) {
    ParticleSystem* ps = MakeEffect();
    ps->rateOverTime = 30;
    ps->startLifetime = {10, 10};
    ps->Node().SetActive(true);
    engine.StepFrames(120, kFrame);
    EXPECT_NEAR(ps->ParticleCount(), 60, 1);
}

// Play and Stop on the parent also act on the child effect. Half a second after Stop the
// particles, which live 2 s, are all still there; only the clearing stop removes them at once.
TEST_F(ParticleSystemTest, StopLetsParticlesFinishUnlessAskedToClearAndPlayReachesTheChildren) {
    ParticleSystem* parent = MakeEffect("Left");
    SceneNode* childNode = parent->Node().CreateChild("Sparkles");
    auto* child = childNode->AddComponent<ParticleSystem>();
    for (ParticleSystem* ps : {parent, child}) {
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 4}};
        ps->startLifetime = {2, 2};
    }
    parent->Node().SetActive(true);
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(parent->ParticleCount() + child->ParticleCount(), 0);

    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(child->ParticleCount(), 4);

    parent->Stop();
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsEmitting());
    engine.StepFrames(30, kFrame);
    EXPECT_EQ(parent->ParticleCount(), 4);  // still flying

    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->ParticleCount() + child->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesGoAlong) {
    ParticleSystem* world = MakeEffect("World");
    world->simulationSpace = ParticleSystem::SimulationSpace::World;
    ParticleSystem* local = MakeEffect("Local");
    for (ParticleSystem* ps : {world, local}) {
        ps->playOnAwake = false;
        ps->Node().SetActive(true);
        // No frame is stepped: Emit adds the particle at once, at the origin, and the node moves
        // only afterwards. Billboards reports world positions, so the local particle shows at x =
        // 5.
        ps->Emit(1);
        ps->Node().SetPosition({5, 0, 0});
    }
    EXPECT_FLOAT_EQ(world->Billboards()[0].position.x, 0);
    EXPECT_FLOAT_EQ(local->Billboards()[0].position.x, 5);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndLifeChangesColourAndSize) {
    ParticleSystem* ps = MakeEffect();
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->gravityModifier = 1;
    ps->startLifetime = {2, 2};
    ps->startSize = {0.5f, 0.5f};
    ps->startColor = {1, 0, 0, 1};
    ps->colorOverLifetime = ColorGradient({{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}});
    ps->sizeOverLifetime = FloatCurve::Linear(0, 1, 1, 0);
    ps->playOnAwake = false;
    ps->Node().SetActive(true);
    ps->Emit(1);
    engine.StepFrames(60, kFrame);
    const Billboard b = ps->Billboards()[0];
    // Free fall for 1 s is 4.905 units. Summing it frame by frame can be off by half a step, 0.5 *
    // 9.81 / 60 or about 0.08, which the tolerance covers.
    EXPECT_NEAR(b.position.y, -0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(b.color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b.color.r, 1);
    EXPECT_FLOAT_EQ(b.color.g, 0);
    EXPECT_NEAR(b.size, 0.25f, 1e-3f);
}

// At 600 a second and lives of 0.2 to 0.4 s the effect would hold far more than 50 particles, so
// it runs against its limit while old ones die and new ones take their room.
TEST_F(ParticleSystemTest, ARunningEffectKeepsItsStorageAndIsDrawnOnlyWhileEnabled) {
    ParticleSystem* ps = MakeEffect();
    ps->rateOverTime = 600;
    ps->maxParticles = 50;
    ps->startLifetime = {0.2f, 0.4f};
    ps->Node().SetActive(true);
    // Held by reference, so the second search, after the node is switched off, sees the list as it
    // is then.
    const auto& sources = RenderSystem::Get().BillboardSources();
    EXPECT_NE(std::find(sources.begin(), sources.end(), ps), sources.end());
    engine.StepFrames(1, kFrame);
    const Billboard* storage = ps->Billboards().data();
    for (int i = 0; i < 120; ++i) {
        engine.StepFrames(1, kFrame);
        ASSERT_EQ(ps->Billboards().data(), storage);
        ASSERT_LE(ps->ParticleCount(), 50);
    }
    ps->Node().SetActive(false);
    EXPECT_EQ(std::find(sources.begin(), sources.end(), ps), sources.end());
    EXPECT_EQ(ps->ParticleCount(), 0);
}

// What an effect shows frame by frame, in an engine that keeps particles' places or not.
struct EffectTrace {
    std::vector<int> counts;
    std::vector<bool> playing;
    std::vector<float> sizes;  // by age, at the end
    std::vector<float> alphas;
    std::vector<Vec3> positions;
};

// Each call has its own engine and the same seed, so two runs differ only in whether places are
// kept. That choice is made before the effect exists.
EffectTrace PlayBusyEffect(bool placesKept, ParticleSystem::Shape shape) {
    Engine engine;
    engine.GetSystem<ParticleMotion>().SetPlacesKept(placesKept);
    SceneNode* n = engine.MainScene().CreateNode("Sparks");
    n->SetActive(false);
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->randomSeed = 11;
    ps->duration = 1.5f;
    ps->looping = false;
    ps->rateOverTime = 40;
    ps->bursts = {{0.25f, 12}, {1, 30}};
    ps->startLifetime = {0.3f, 1.2f};
    ps->startSpeed = {1, 4};
    ps->gravityModifier = 0.5f;
    ps->drag = 0.3f;
    ps->maxParticles = 60;
    ps->shape = shape;
    ps->shapeRadius = 0.5f;
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->colorOverLifetime = ColorGradient({{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}});
    ps->sizeOverLifetime = FloatCurve::Linear(0, 1, 1, 0);
    n->SetActive(true);
    EffectTrace trace;
    // Emission ends at 1.5 s and the longest life is 1.2 s, so all is over by about 2.7 s. The 180
    // frames, 3 s, leave room to see the count reach zero.
    for (int frame = 0; frame < 180; ++frame) {
        n->SetPosition({0.1f * static_cast<float>(frame), 0, 0});
        engine.StepFrames(1, kFrame);
        trace.counts.push_back(ps->ParticleCount());
        trace.playing.push_back(ps->IsPlaying());
        // About 1.18 s in, soon after the burst of 30 at 1 s, so there are many particles of mixed
        // ages to compare.
        if (frame == 70)
            for (const Billboard& b : ps->Billboards()) {
                trace.sizes.push_back(b.size);
                trace.alphas.push_back(b.color.a);
                trace.positions.push_back(b.position);
            }
    }
    return trace;
}

// Floats are compared exactly: both runs must draw the same random lives and age them in the same
// steps.
void ExpectSameLives(const EffectTrace& moving, const EffectTrace& still) {
    EXPECT_EQ(still.counts, moving.counts);
    EXPECT_EQ(still.playing, moving.playing);
    // Sizes and colours follow each particle's age over its lifetime.
    EXPECT_EQ(still.sizes, moving.sizes);
    EXPECT_EQ(still.alphas, moving.alphas);
    ASSERT_FALSE(moving.positions.empty());
    // Guards against two empty traces agreeing: the effect must have been busy and must have
    // ended.
    EXPECT_GT(*std::max_element(moving.counts.begin(), moving.counts.end()), 30);
    EXPECT_EQ(moving.counts.back(), 0);
    // Where nothing draws, they were neither placed nor moved.
    for (const Vec3& p : still.positions) EXPECT_LE(glm::length(p), 1.0f);
    // The 1.5 lies beyond the 1.0 allowed to unmoved particles, which proves that the two runs
    // really differed.
    bool anyMoved = false;
    for (const Vec3& p : moving.positions) anyMoved = anyMoved || glm::length(p) > 1.5f;
    EXPECT_TRUE(anyMoved);
}

TEST(ParticleMotionTest, UnmovedParticlesLiveAndDieExactlyAsMovingOnesDo) {
    for (const auto shape :
         {ParticleSystem::Shape::Cone, ParticleSystem::Shape::Sphere, ParticleSystem::Shape::Hemisphere}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const EffectTrace moving = PlayBusyEffect(true, shape);
        const EffectTrace still = PlayBusyEffect(false, shape);
        ExpectSameLives(moving, still);
    }
}

}  // namespace
