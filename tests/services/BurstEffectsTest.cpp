// The shared bursts: every burst of one effect is drawn by one particle system, at the
// place it was asked for, and nothing new is made for it.
#include "platform/anim/ParticleSystem.h"
#include "platform/core/NodeTemplate.h"
#include "services/BurstEffects.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <vector>

using Game::BurstEffects;
using Platform::NodeTemplate;
using Platform::ParticleSystem;
using Platform::Vec3;

namespace {

class BurstEffectsTest : public TestSupport::EngineFixture {
protected:
    // The effect templates are loaded from the game's own asset tree, so the spark counts below
    // (12 a coin burst, 18 a sparkle, 22 a gate) follow what those templates author.
    BurstEffectsTest() { Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS); }

    // A failed load is recorded with EXPECT, since a fatal ASSERT cannot be used in a function
    // that returns a value.
    static NodeTemplate* Effect(const char* name) {
        auto* effect = Platform::AssetCache::Load<NodeTemplate>(std::string("templates/effects/") + name);
        EXPECT_NE(effect, nullptr) << name;
        return effect;
    }
    BurstEffects* MakeBursts(std::vector<NodeTemplate*> effects) {
        Platform::SceneNode* node = Node("Effects");
        // The node stays off while the list is filled, so the component wakes with its effects
        // already in place.
        node->SetActive(false);
        auto* bursts = node->AddComponent<BurstEffects>();
        bursts->effects = std::move(effects);
        node->SetActive(true);
        return bursts;
    }
    size_t SystemsInScene() {
        std::vector<ParticleSystem*> systems;
        engine_.MainScene().Container().GetComponentsInChildren(systems, true);
        return systems.size();
    }
};

TEST_F(BurstEffectsTest, BurstsOfOneEffectShareOneSystemAndFlyFromTheirOwnPlaces) {
    NodeTemplate* coin = Effect("CoinBurst");
    NodeTemplate* sparkle = Effect("PickupSparkle");
    BurstEffects* bursts = MakeBursts({coin, sparkle, Effect("GateBurst")});
    ASSERT_EQ(SystemsInScene(), 3u) << "one system per effect, made when the scene starts";
    ParticleSystem* coins = bursts->SystemFor(*coin);
    ASSERT_NE(coins, nullptr);
    Frames(30);
    EXPECT_EQ(coins->ParticleCount(), 0) << "nothing flies before a burst is asked for";

    // Three coin bursts of twelve sparks give the 36 counted below; the sparkle burst must not add
    // to them.
    const std::vector<Vec3> places{{0, 1, 0}, {12, 1, 0}, {0, 1, 40}};
    for (const Vec3& at : places) EXPECT_TRUE(BurstEffects::Play(*coin, at));
    EXPECT_TRUE(BurstEffects::Play(*sparkle, {3, 1, 3}));
    EXPECT_EQ(coins->ParticleCount(), 36) << "twelve sparks a coin";
    EXPECT_EQ(bursts->SystemFor(*sparkle)->ParticleCount(), 18);
    Frames(3);
    for (const Platform::Billboard& b : coins->Billboards()) {
        // The distance to the closest of the three places is what counts. The sparkle went off
        // about 4.2 units from the nearest coin place, so one of its sparks drawn by the coin
        // system would fail the limit of 1.
        float nearest = 1e9f;
        for (const Vec3& at : places) nearest = std::min(nearest, glm::length(b.position - at));
        EXPECT_LT(nearest, 1.0f) << "a spark far from every burst";
    }
    Frames(60);
    EXPECT_EQ(coins->ParticleCount(), 0) << "the sparks die out";
    EXPECT_EQ(SystemsInScene(), 3u);
}

TEST_F(BurstEffectsTest, TooManyBurstsAtOnceAreCutShortAndANewTemplateGetsItsSystemOnce) {
    BurstEffects* bursts = MakeBursts({});
    NodeTemplate* gate = Effect("GateBurst");
    // Asks for three bursts more than the limit. The gate was not in the list, so the first
    // request makes its system and the later ones reuse it; the surplus is dropped without an
    // error.
    for (int i = 0; i < BurstEffects::kBurstsAtOnce + 3; ++i)
        BurstEffects::Play(*gate, {0, 0, static_cast<float>(i)});
    EXPECT_EQ(bursts->SystemFor(*gate)->ParticleCount(), 22 * BurstEffects::kBurstsAtOnce);
    EXPECT_EQ(SystemsInScene(), 1u);
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

TEST_F(BurstEffectsTest, AnEffectWithoutParticlesIsReportedAndAPlaceWithoutBurstsSaysSo) {
    auto* notAnEffect = Platform::AssetCache::Load<NodeTemplate>("templates/items/Coin");
    ASSERT_NE(notAnEffect, nullptr);
    EXPECT_FALSE(BurstEffects::Play(*notAnEffect, {0, 0, 0})) << "no bursts in the scene yet";

    BurstEffects* bursts = MakeBursts({notAnEffect});
    EXPECT_EQ(bursts->SystemFor(*notAnEffect), nullptr);
    // True here means that a BurstEffects was there to take the request, not that sparks flew. The
    // fault is logged once, although the template is met in the list, in SystemFor and in Play.
    EXPECT_TRUE(BurstEffects::Play(*notAnEffect, {0, 0, 0}));
    EXPECT_EQ(Platform::Log::Errors().size(), 1u);
    EXPECT_TRUE(ErrorMentions({"Coin", "no particle system"}));
}

}  // namespace
