/*
 * Records lifecycle callbacks as text in one shared list and compares that list with the exact
 * sequence expected. Logger appends its id and the callback's name, and can run a hook from Update
 * so that a test may act in the middle of a frame. Components wake either when added to a node
 * already in the scene or when a detached tree is adopted, and Frames then drives Start, Update
 * and LateUpdate.
 */
#include "platform/core/ComponentRegistry.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {
// Global so that it outlives the components: OnDestroy can still write here after its node has
// been torn down.
std::vector<std::string> g_calls;

class Logger : public Component {
public:
    // The default name lets EarlyLogger be added without arguments; its id is then assigned
    // afterwards.
    explicit Logger(std::string name = "?") : id(std::move(name)) {}
    std::string id;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override {
        g_calls.push_back(id + ".Update");
        // Logged before the hook runs, so the hook's effects come after this entry. Calling an
        // empty std::function would throw, hence the test.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    std::function<void()> onUpdate;
};

class EarlyLogger : public Logger {
public:
    // Lower values go first, so this runs ahead of a plain Logger whichever was added first.
    int ExecutionOrder() const override { return -100; }
};

using Calls = std::vector<std::string>;

class LifecycleTest : public TestSupport::EngineFixture {
protected:
    // Entries from an earlier test in the same process would otherwise lead the list.
    LifecycleTest() { g_calls.clear(); }
    // The id goes through the constructor because on an active node Awake runs inside
    // AddComponent, too early for a later assignment.
    Logger* Make(SceneNode* node, const std::string& id) { return node->AddComponent<Logger>(id); }
};

TEST_F(LifecycleTest, NodeCreatedActiveWakesAtOnceAndStartsBeforeFirstUpdate) {
    Make(Node("a"), "a");
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                              "a.LateUpdate"}));
}

TEST_F(LifecycleTest, NodeCreatedInactiveWakesOnlyWhenActivated) {
    SceneNode* n = Node("a");
    // Must come before Make: a component added while the node is active would wake at once.
    n->SetActive(false);
    Make(n, "a");
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    n->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_calls.back(), "a.LateUpdate");
    // Entries 0 and 1 are Awake and OnEnable from the activation, so Start must be the first thing
    // the frame adds.
    EXPECT_EQ(g_calls[2], "a.Start");
}

TEST_F(LifecycleTest, DeactivatedAndReactivatedEnablesAgainButAwakesAndStartsOnce) {
    SceneNode* parent = Node("p");
    SceneNode* child = parent->CreateChild("c");
    Make(child, "c");
    Frames(1);
    g_calls.clear();
    // The child's own flag is untouched; it is the parent's state that reaches down and disables
    // its component.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frames(1);  // no updates while inactive
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringAnotherUpdateStillRunsThisFrameThenIsGone) {
    SceneNode* victim = Node("v");
    // The killer's logger is added before the victim's and updates first, so the victim's Update
    // is still to come when Destroy is called.
    Logger* killer = Make(Node("k"), "k");
    Make(victim, "v");
    Frames(1);
    g_calls.clear();
    // A Ref turns empty once its node is gone, where a raw pointer would dangle.
    Ref<SceneNode> victimRef(victim);
    // Destroy is called twice for the same node, yet the list below holds a single OnDisable and
    // OnDestroy.
    killer->onUpdate = [&] {
        Destroy(victimRef.Get());
        Destroy(victimRef.Get());
    };
    Frames(1);
    EXPECT_EQ(g_calls,
              (Calls{"k.Update", "v.Update", "k.LateUpdate", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    // The hook would otherwise run again next frame with an empty reference.
    killer->onUpdate = nullptr;
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"k.Update", "k.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderBeatsDocumentOrderForWakeAndUpdate) {
    SceneNode* n = Node("n");
    Make(n, "late");
    // The node is active, so this component has already woken under the name "?" before its id is
    // set; clearing the list below drops those entries.
    n->AddComponent<EarlyLogger>()->id = "early";
    // Added one by one the wake-up follows creation; in one pass (a loaded scene) it follows
    // execution order, which the update walk always does.
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"early.Start", "late.Start", "early.Update", "late.Update", "early.LateUpdate",
                              "late.LateUpdate"}));

    // Built detached, so nothing wakes while the ids are being assigned, and Adopt then wakes both
    // components in one pass.
    auto tree = std::make_unique<SceneNode>("tree");
    auto* a = tree->AddComponent<Logger>();
    a->id = "a";
    auto* b = tree->AddComponent<EarlyLogger>();
    b->id = "b";
    g_calls.clear();
    engine_.MainScene().Adopt(std::move(tree));
    // Awake and OnEnable come in pairs per component; it is not all the Awakes followed by all the
    // OnEnables.
    EXPECT_EQ(g_calls, (Calls{"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeverEnables) {
    auto tree = std::make_unique<SceneNode>("n");
    auto* l = tree->AddComponent<Logger>("a");
    // Awake depends on the node being active, while OnEnable, Start and the updates also need the
    // component enabled.
    l->SetEnabled(false);
    engine_.MainScene().Adopt(std::move(tree));
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"a.Awake"}));
    l->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenWakeAfterTheirParentInDocumentOrder) {
    auto root = std::make_unique<SceneNode>("root");
    root->AddChild(std::make_unique<SceneNode>("c1"));
    root->AddChild(std::make_unique<SceneNode>("c2"));
    // Added in reverse order, so the expected list can come from the tree's order and not from the
    // order of adding.
    root->Child(1)->AddComponent<Logger>("c2");
    root->Child(0)->AddComponent<Logger>("c1");
    root->AddComponent<Logger>("root");
    engine_.MainScene().Adopt(std::move(root));
    EXPECT_EQ(g_calls,
              (Calls{"root.Awake", "root.OnEnable", "c1.Awake", "c1.OnEnable", "c2.Awake", "c2.OnEnable"}));
}

TEST_F(LifecycleTest, SceneTeardownDestroysOnlyAwakenedComponents) {
    SceneNode* a = Node("a");
    Make(a, "a");
    SceneNode* b = Node("b");
    // Deactivated before its component exists, so that one never wakes and must not hear OnDestroy
    // either.
    b->SetActive(false);
    Make(b, "b");
    g_calls.clear();
    engine_.MainScene().Clear();
    EXPECT_EQ(g_calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneNode* inactive = Node("off");
    inactive->SetActive(false);
    SceneNode* n = Node("n");
    Make(n, "n");
    g_calls.clear();
    n->SetParent(inactive);
    // No frame has run since the move: SetParent itself delivers OnDisable.
    EXPECT_EQ(g_calls, (Calls{"n.OnDisable"}));
    EXPECT_EQ(n->Parent(), inactive);
    EXPECT_EQ(n->Path(), "off/n");
}

}  // namespace
