/*
 * Builds a small node tree carrying a component with references, values and lists, wraps it in a
 * NodeTemplate and checks what Instantiate produces from it. Linker's Reflect names the fields
 * that travel to the copy, and its Awake records whether they had arrived by then. The tests
 * compare the copy with the still reachable template nodes, then cover placement under a parent
 * and a template whose root is inactive.
 */
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Reflection.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

struct Stats {
    int power = 1;
    std::vector<float> weights;
    void Reflect(FieldVisitor& v) {
        v("power", power);
        v("weights", weights);
    }
};

class Linker : public Component {
public:
    Ref<SceneNode> inside;
    Ref<SceneNode> outside;
    Ref<Linker> peer;
    std::vector<Ref<SceneNode>> many;
    Stats stats;
    // Left out of Reflect on purpose: a copy ends up with this initial 0 even when the template's
    // component holds 99.
    int unreflected = 0;
    bool awokeWithPeer = false;
    void Reflect(FieldVisitor& v) override {
        v("inside", inside);
        v("outside", outside);
        v("peer", peer);
        v("many", many);
        v("stats", stats);
    }
    // A reference filled in after waking would leave this flag false for good, since nothing else
    // writes it.
    void Awake() override { awokeWithPeer = static_cast<bool>(peer); }
};

class InstantiateTest : public TestSupport::EngineFixture {
protected:
    // The type is registered here so that it is known before a test body instantiates a Linker.
    InstantiateTest() { SR_REGISTER_COMPONENT(Linker); }
};

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtTheCopyAndOutsideOnesStay) {
    SceneNode* world = Node("World");
    auto root = std::make_unique<SceneNode>("Gate");
    SceneNode* left = root->AddChild(std::make_unique<SceneNode>("Left"));
    SceneNode* right = root->AddChild(std::make_unique<SceneNode>("Right"));
    auto* l = left->AddComponent<Linker>();
    auto* r = right->AddComponent<Linker>();
    l->inside = right;
    l->outside = world;
    l->peer = r;
    // The three entries cover the three outcomes in a list: a node within the copied tree, a node
    // outside it, and an empty reference that must keep its slot.
    l->many = {right, world, nullptr};
    l->stats = {7, {1.5f, 2.5f}};
    l->unreflected = 99;
    // Moving the pointer hands over ownership but leaves the nodes where they are, so l and right
    // can still be used below.
    NodeTemplate tpl(std::move(root));

    SceneNode* copy = Instantiate(tpl, world);
    ASSERT_NE(copy, nullptr);
    auto* cl = copy->Find("Left")->GetComponent<Linker>();
    SceneNode* copyRight = copy->Find("Right");
    EXPECT_EQ(cl->inside.Get(), copyRight);
    EXPECT_EQ(cl->outside.Get(), world);
    EXPECT_EQ(cl->peer.Get(), copyRight->GetComponent<Linker>());
    ASSERT_EQ(cl->many.size(), 3u);
    EXPECT_EQ(cl->many[0].Get(), copyRight);
    EXPECT_EQ(cl->many[1].Get(), world);
    EXPECT_FALSE(cl->many[2]);
    EXPECT_EQ(cl->stats.power, 7);
    EXPECT_EQ(cl->stats.weights, (std::vector<float>{1.5f, 2.5f}));
    EXPECT_EQ(cl->unreflected, 0) << "only authored fields are copied";
    EXPECT_TRUE(cl->awokeWithPeer) << "fields are in place before Awake runs";
    // The template itself never wakes and keeps its own links.
    EXPECT_FALSE(l->awokeWithPeer);
    EXPECT_EQ(l->inside.Get(), right);
}

TEST_F(InstantiateTest, PlacementUnderAParentLocalOrWorld) {
    SceneNode* parent = Node("Parent");
    parent->SetPosition({10, 0, 0});
    auto root = std::make_unique<SceneNode>("T");
    root->SetLocalPosition({1, 2, 3});
    NodeTemplate tpl(std::move(root));

    // With false the template's position counts as local, so x is 10 + 1 = 11; with true it counts
    // as a world position and the parent's offset adds nothing.
    SceneNode* local = Instantiate(tpl, parent, false);
    SceneNode* world = Instantiate(tpl, parent, true);
    EXPECT_EQ(local->Position(), Vec3(11, 2, 3));
    EXPECT_EQ(world->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(world->Parent(), parent);
}

TEST_F(InstantiateTest, CopyOfAnInactiveTemplateStaysAsleep) {
    auto root = std::make_unique<SceneNode>("T");
    root->AddComponent<Linker>();
    // Switched off while still detached, so the flag is part of the template and the copy has to
    // carry it.
    root->SetActive(false);
    NodeTemplate tpl(std::move(root));
    SceneNode* copy = Instantiate(tpl);
    EXPECT_FALSE(copy->ActiveSelf());
    auto* c = copy->GetComponent<Linker>();
    EXPECT_FALSE(c->IsActiveAndEnabled());
    copy->SetActive(true);
    EXPECT_TRUE(c->IsActiveAndEnabled());
}

}  // namespace
