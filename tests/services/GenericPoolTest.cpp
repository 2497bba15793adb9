/*
 * Checks a component pool that is authored inside a template: copies made in advance, last in
 * first out, growth past the authored two, and returns timed on the real clock. The fixture loads
 * the shelf from the test assets and instantiates it, and the tests then watch copies move between
 * the Resting node and wherever they are taken. A failed load leaves the pool null, so each test
 * asserts it before anything else. The asset root is shared by the whole process and is put back
 * when the fixture goes.
 */
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"
#include "services/GenericPool.h"
#include "support/EngineFixture.h"

using namespace Game;
using Platform::NodeTemplate;
using Platform::SceneNode;
using Platform::UiImage;

namespace {

// A shelf of badge images, authored as a template with its pool of two.
class GenericPoolTest : public TestSupport::EngineFixture {
protected:
    GenericPoolTest() : previousRoot_(Platform::AssetCache::Root()) {
        Platform::AssetCache::SetRoot(std::string(SR_TEST_FIXTURES) + "/services");
        const auto* shelf = Platform::AssetCache::Load<NodeTemplate>("templates/BadgeShelf");
        if (shelf) shelf_ = Platform::Instantiate(*shelf);
        // Guarded step by step, because a constructor cannot stop the test with a fatal assertion.
        if (shelf_) {
            pool_ = shelf_->GetComponent<GenericPool<UiImage>>();
            resting_ = shelf_->Find("Resting");
        }
    }
    ~GenericPoolTest() override { Platform::AssetCache::SetRoot(previousRoot_); }

    std::string previousRoot_;
    SceneNode* shelf_ = nullptr;
    SceneNode* resting_ = nullptr;
    GenericPool<UiImage>* pool_ = nullptr;
};

TEST_F(GenericPoolTest, AnAuthoredPoolMakesItsCopiesInAdvanceUnderItsParent) {
    ASSERT_NE(pool_, nullptr);
    EXPECT_TRUE(Platform::Log::Errors().empty());
    EXPECT_EQ(pool_->poolType, GenericPool<UiImage>::PoolType::Static);
    ASSERT_EQ(resting_->ChildCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(resting_->Child(i)->ActiveSelf());
        EXPECT_NE(resting_->Child(i)->GetComponent<UiImage>(), nullptr);
    }
    EXPECT_EQ(pool_->RestingCount(), 2u);

    UiImage* last = resting_->Child(1)->GetComponent<UiImage>();
    UiImage* taken = pool_->GetObjectFromPool();
    EXPECT_EQ(taken, last) << "last in, first out";
    EXPECT_TRUE(taken->Node().ActiveSelf());
}

TEST_F(GenericPoolTest, TakenFromTheStackOrFreshUnderAParentItHasTheTemplatesScale) {
    ASSERT_NE(pool_, nullptr);
    SceneNode* holder = Node("Holder");
    std::vector<UiImage*> taken;
    // The pool rests two copies, so the third take has to make a fresh one; both kinds must end up
    // under the holder at scale 1.5.
    for (int i = 0; i < 3; ++i) taken.push_back(pool_->GetObjectFromPool(holder));
    for (UiImage* image : taken) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Node().Parent(), holder);
        EXPECT_EQ(image->Node().LocalScale(), Platform::Vec3(1.5f));
        // Spoils the scale so that the last check can tell a reset on taking from a scale that was
        // merely never touched.
        image->Node().SetLocalScale(Platform::Vec3(0.2f));
    }
    for (UiImage* image : taken) pool_->SendToPool(image);
    EXPECT_EQ(pool_->RestingCount(), 3u);
    EXPECT_EQ(resting_->ChildCount(), 3u);
    EXPECT_EQ(pool_->GetObjectFromPool()->Node().LocalScale(), Platform::Vec3(1.5f));
}

TEST_F(GenericPoolTest, ATimedReturnComesOnRealTimeWhileThePoolsNodeIsOffAndTimeStandsStill) {
    ASSERT_NE(pool_, nullptr);
    Frames(1);
    engine_.Time().timeScale = 0;
    shelf_->SetActive(false);
    // Half a second is 30 frames of a sixtieth: still out after 29, back after one more, with game
    // time stopped throughout.
    UiImage* image = pool_->GetObjectFromPool(0.5f);
    image->Node().SetParent(Node("Elsewhere"));
    Frames(29);
    EXPECT_TRUE(image->Node().ActiveSelf());
    Frames(1);
    EXPECT_FALSE(image->Node().ActiveSelf());
    EXPECT_EQ(image->Node().Parent(), resting_);
    EXPECT_EQ(pool_->RestingCount(), 2u);
}

TEST_F(GenericPoolTest, APoolDestroyedBeforeTheReturnTimeIsLeftAlone) {
    ASSERT_NE(pool_, nullptr);
    SceneNode* elsewhere = Node("Elsewhere");
    UiImage* image = pool_->GetObjectFromPool(0.5f);
    // Moved out of the shelf's tree, the copy outlives the shelf. Sixty frames are twice the
    // return time, so a return still pending would have shown.
    image->Node().SetParent(elsewhere);
    Platform::Destroy(shelf_);
    Frames(60);
    EXPECT_TRUE(image->Node().ActiveSelf());
    EXPECT_EQ(image->Node().Parent(), elsewhere);
}

TEST_F(GenericPoolTest, ATemplateWithoutThePooledComponentIsReportedAndGivesNothing) {
    ASSERT_NE(pool_, nullptr);
    NodeTemplate bare(std::make_unique<SceneNode>("Bare"));
    // The two resting copies came from the old template, so they are used up first; only a fresh
    // copy meets the bare one.
    pool_->poolObject = &bare;
    while (pool_->RestingCount() > 0) pool_->GetObjectFromPool();
    EXPECT_EQ(pool_->GetObjectFromPool(), nullptr);
    EXPECT_EQ(pool_->GetObjectFromPool(0.5f), nullptr);
    EXPECT_TRUE(ErrorMentions({"GenericPool", "BadgeShelf", "lacks the pooled component"}));
}

}  // namespace
