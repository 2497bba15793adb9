/*
 * Checks the pool of whole nodes: copies made in advance, last in first out, fresh copies when the
 * stack is empty, and timed returns on the real clock. The fixture makes a template icon and a
 * separate resting node; MakePool connects them to a pool, and the tests follow copies as they
 * leave, change parent or scale, and come back. One test takes the pool from the shipped currency
 * panel instead, to check that its authored values work.
 */
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "services/ObjectPool.h"
#include "support/EngineFixture.h"

using namespace Game;
using Platform::NodeTemplate;
using Platform::SceneNode;

namespace {

class ObjectPoolTest : public TestSupport::EngineFixture {
protected:
    ObjectPoolTest() {
        auto root = std::make_unique<SceneNode>("Icon");
        // A scale other than the default, so a copy that has the template's scale can be told from
        // one reset to 1.
        root->SetLocalScale({2, 2, 2});
        icon_ = std::make_unique<NodeTemplate>(std::move(root));
        restingPlace_ = Node("Resting");
    }
    ObjectPool* MakePool(int size) {
        // Built outside the scene, because the copies are made when the tree is adopted; size,
        // template and parent must be set by then. The pool only points to the template, which the
        // fixture owns.
        auto tree = std::make_unique<SceneNode>("Pool");
        auto* pool = tree->AddComponent<ObjectPool>();
        pool->poolSize = size;
        pool->poolObject = icon_.get();
        pool->poolParent = restingPlace_;
        engine_.MainScene().Adopt(std::move(tree));
        return pool;
    }
    std::unique_ptr<NodeTemplate> icon_;
    SceneNode* restingPlace_;
};

TEST_F(ObjectPoolTest, CopiesMadeInAdvanceComeBackLastInFirstOutThenFreshOnes) {
    ObjectPool* pool = MakePool(3);
    ASSERT_EQ(restingPlace_->ChildCount(), 3u);
    std::vector<SceneNode*> made{restingPlace_->Child(0), restingPlace_->Child(1), restingPlace_->Child(2)};
    for (SceneNode* n : made) EXPECT_FALSE(n->ActiveSelf());

    SceneNode* target = Node("Counter");
    std::vector<SceneNode*> taken;
    // Four takes from three copies: the first three are made[2], made[1] and made[0], and the
    // fourth must be new.
    for (int i = 0; i < 4; ++i) taken.push_back(pool->GetObjectFromPool());
    EXPECT_EQ(taken[0], made[2]);
    EXPECT_EQ(taken[1], made[1]);
    EXPECT_EQ(taken[2], made[0]);
    EXPECT_EQ(std::count(made.begin(), made.end(), taken[3]), 0);
    EXPECT_TRUE(taken[0]->ActiveSelf());
    taken[0]->SetParent(target);
    // The fresh copy is returned as well, so the pool now rests four, one more than its size; it
    // does not trim back.
    for (SceneNode* n : taken) pool->SendToPool(n);
    EXPECT_EQ(pool->RestingCount(), 4u);
    for (SceneNode* n : taken) {
        EXPECT_FALSE(n->ActiveSelf());
        EXPECT_EQ(n->Parent(), restingPlace_);
    }
}

TEST_F(ObjectPoolTest, AnEmptyPoolMakesACopyOnTheFirstTake) {
    ObjectPool* pool = MakePool(0);
    EXPECT_EQ(restingPlace_->ChildCount(), 0u);
    SceneNode* n = pool->GetObjectFromPool();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->ActiveSelf());
    EXPECT_EQ(n->Parent(), restingPlace_);
}

TEST_F(ObjectPoolTest, TakenWithAResendTimeItComesBackAfterThatMuchRealTimeEvenInSlowMotion) {
    ObjectPool* pool = MakePool(1);
    // At a tenth of normal speed the 30 frames below are 0.5 s of real time but only 0.05 s of
    // game time, so a return on game time would come far too late.
    engine_.Time().timeScale = 0.1f;
    SceneNode* n = pool->GetObjectFromPool(0.5f);
    n->SetParent(Node("Elsewhere"));
    Frames(29);
    EXPECT_TRUE(n->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_EQ(n->Parent(), restingPlace_);
    EXPECT_EQ(pool->RestingCount(), 1u);
}

TEST_F(ObjectPoolTest, ATimedReturnComesOnRealTimeWhileThePoolsNodeIsOffAndTimeStandsStill) {
    ObjectPool* pool = MakePool(1);
    Frames(1);
    engine_.Time().timeScale = 0;
    // A timer that ran on the pool's own node would stop here; the return must not depend on it.
    pool->Node().SetActive(false);
    SceneNode* n = pool->GetObjectFromPool(0.5f);
    n->SetParent(Node("Elsewhere"));
    Frames(29);
    EXPECT_TRUE(n->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_EQ(n->Parent(), restingPlace_);
    EXPECT_EQ(pool->RestingCount(), 1u);
}

TEST_F(ObjectPoolTest, APoolDestroyedBeforeTheReturnTimeIsLeftAloneAndTheCopyStaysOut) {
    ObjectPool* pool = MakePool(1);
    SceneNode* elsewhere = Node("Elsewhere");
    SceneNode* n = pool->GetObjectFromPool(0.5f);
    n->SetParent(elsewhere);
    // The resting node is not part of the pool's tree and survives, yet the copy must not be sent
    // there once its pool is gone.
    Platform::Destroy(&pool->Node());
    Frames(60);
    EXPECT_TRUE(n->ActiveSelf());
    EXPECT_EQ(n->Parent(), elsewhere);
}

TEST_F(ObjectPoolTest, ACopyDestroyedBeforeItsReturnTimeIsNotPutBack) {
    ObjectPool* pool = MakePool(1);
    // The only copy is destroyed while its return is pending, so the count must stay 0 rather than
    // include a dead node.
    Platform::Destroy(pool->GetObjectFromPool(0.5f));
    Frames(60);
    EXPECT_EQ(pool->RestingCount(), 0u);
    EXPECT_NE(pool->GetObjectFromPool(), nullptr) << "the pool makes a fresh copy instead";
}

TEST_F(ObjectPoolTest, TheShippedCoinCounterPoolTakesItsIconBackOnTime) {
    // The coin counter's pool as the currency panel authors it.
    const auto* panel = Platform::AssetCache::Load<NodeTemplate>("templates/ui/CurrencyPanel");
    ASSERT_NE(panel, nullptr);
    const SceneNode* authored = panel->Root()->Find("Icon/Pool");
    ASSERT_NE(authored, nullptr);
    ASSERT_NE(authored->GetComponent<ObjectPool>(), nullptr);
    ASSERT_NE(authored->GetComponent<ObjectPool>()->poolObject, nullptr);

    SceneNode* n = Platform::Instantiate(*authored, Node("Canvas"));
    auto* pool = n->GetComponent<ObjectPool>();
    Frames(1);
    // Switched off before the take, as a closed panel would be; the timed return has to work all
    // the same.
    n->SetActive(false);
    SceneNode* icon = pool->GetObjectFromPool(1.0f);
    ASSERT_NE(icon, nullptr);
    // One second is 60 frames, plus one to spare.
    Frames(61);
    EXPECT_FALSE(icon->ActiveSelf());
    // This pool's node is its own resting place, unlike in MakePool.
    EXPECT_EQ(icon->Parent(), n);
    EXPECT_EQ(pool->RestingCount(), 1u);
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

TEST_F(ObjectPoolTest, TakenFromTheStackTheScaleIsResetToTheTemplates) {
    ObjectPool* pool = MakePool(1);
    SceneNode* n = pool->GetObjectFromPool();
    n->SetLocalScale({0.4f, 0.4f, 0.4f});
    pool->SendToPool(n);
    EXPECT_EQ(pool->GetObjectFromPool()->LocalScale(), Platform::Vec3(2, 2, 2));
}

TEST_F(ObjectPoolTest, WithoutATemplateItReportsAndGivesNothing) {
    ObjectPool* pool = MakePool(2);
    pool->poolObject = nullptr;
    // The copies made in advance do not need the template any more, so both takes succeed; the
    // third is the first to miss it.
    for (int i = 0; i < 2; ++i) EXPECT_NE(pool->GetObjectFromPool(), nullptr);
    EXPECT_EQ(pool->GetObjectFromPool(), nullptr);
    EXPECT_TRUE(ErrorMentions({"Pool", "no template"}));
}

}  // namespace
