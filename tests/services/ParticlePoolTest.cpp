/*
 * Checks how a pool lends out particle effects and takes them back, using a pool of one effect
 * built by the fixture. Each test plays effects, which appear under the Effects node, then steps
 * frames of 1/60 s and looks at those children. One test waits out the return; the other destroys
 * the pool first.
 */
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Engine.h"
#include "services/ParticlePool.h"
#include "support/EngineFixture.h"

using namespace Game;
using Platform::NodeTemplate;
using Platform::ParticleSystem;
using Platform::SceneNode;

namespace {

class ParticlePoolTest : public TestSupport::EngineFixture {
protected:
    ParticlePoolTest() {
        auto root = std::make_unique<SceneNode>("Sparks");
        root->AddComponent<ParticleSystem>();
        sparks_ = std::make_unique<NodeTemplate>(std::move(root));
        effects_ = Node("Effects");
        auto tree = std::make_unique<SceneNode>("SparkPool");
        pool_ = tree->AddComponent<ParticlePool>();
        // The fields are filled in before the tree joins the scene, so the single frame after
        // Adopt can stock the pool from them.
        pool_->poolSize = 1;
        pool_->poolObject = sparks_.get();
        pool_->poolParent = effects_;
        engine_.MainScene().Adopt(std::move(tree));
        Frames(1);
    }
    std::unique_ptr<NodeTemplate> sparks_;
    SceneNode* effects_;
    ParticlePool* pool_;
};

TEST_F(ParticlePoolTest, PlayedEffectsComeBackAfterFourRealSecondsWhileThePoolsNodeIsOff) {
    ASSERT_EQ(pool_->RestingCount(), 1u);
    engine_.Time().timeScale = 0;
    pool_->Node().SetActive(false);
    pool_->PlayParticle({1, 2, 3});
    pool_->PlayParticle({4, 5, 6});
    EXPECT_EQ(effects_->ChildCount(), 2u) << "the second play makes a fresh effect";
    EXPECT_EQ(pool_->RestingCount(), 0u);
    EXPECT_EQ(effects_->Child(0)->Position(), Platform::Vec3(1, 2, 3));
    EXPECT_TRUE(effects_->Child(0)->GetComponent<ParticleSystem>()->IsPlaying());

    // 239 frames are 3.98 s, just short of four; two more make 4.02 s.
    Frames(239);
    EXPECT_EQ(pool_->RestingCount(), 0u);
    Frames(2);
    EXPECT_EQ(pool_->RestingCount(), 2u);
    for (size_t i = 0; i < effects_->ChildCount(); ++i)
        EXPECT_FALSE(effects_->Child(i)->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(ParticlePoolTest, APoolDestroyedWhileItsEffectPlaysIsLeftAlone) {
    pool_->PlayParticle({0, 0, 0});
    ParticleSystem* effect = effects_->Child(0)->GetComponent<ParticleSystem>();
    Platform::Destroy(&pool_->Node());
    // Five seconds, longer than a living pool would leave the effect playing.
    Frames(300);
    EXPECT_EQ(effect->Node().Parent(), effects_);
    EXPECT_TRUE(effect->IsPlaying()) << "nobody stops an effect its pool no longer owns";
}

}  // namespace
