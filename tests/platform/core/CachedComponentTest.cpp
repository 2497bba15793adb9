#include "platform/core/CachedComponent.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class Shake : public Component {};
class Other : public Component {};

class CachedComponentTest : public TestSupport::EngineFixture {};

// The cache must answer what a fresh lookup answers after every change to the node's
// components, or a caller would use a component that is gone or miss a new one.
TEST_F(CachedComponentTest, FollowsEveryComponentAddedToOrRemovedFromItsNode) {
    SceneNode* node = Node("Camera");
    CachedComponent<Shake> cache;
    EXPECT_EQ(cache.Get(*node), nullptr);

    node->AddComponent<Other>();
    Shake* first = node->AddComponent<Shake>();
    EXPECT_EQ(cache.Get(*node), first);

    Platform::Destroy(first);
    Frames(1);
    EXPECT_EQ(node->GetComponent<Shake>(), nullptr);
    EXPECT_EQ(cache.Get(*node), nullptr);

    // Another component goes and a new shake comes: the count is as before, the answer new.
    Platform::Destroy(node->GetComponent<Other>());
    Frames(1);
    Shake* second = node->AddComponent<Shake>();
    EXPECT_EQ(cache.Get(*node), second);

    // Asked about another node, it looks there.
    SceneNode* bare = Node("Bare");
    EXPECT_EQ(cache.Get(*bare), nullptr);
    EXPECT_EQ(cache.Get(*node), second);
}

}  // namespace
