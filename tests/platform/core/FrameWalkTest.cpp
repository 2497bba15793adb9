// The frame walks visit only the components whose type overrides the hook, in the same
// order as before; and systems are found again by their type, one per engine.
#include "platform/core/ComponentRegistry.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {
// Shared by all the components below, so the order of entries is the order of calls across types.
std::vector<std::string> g_calls;

class UpdatesOnly : public Component {
public:
    void Update() override { g_calls.push_back(Name() + ".Update"); }
};
class LateOnly : public Component {
public:
    void LateUpdate() override { g_calls.push_back(Name() + ".LateUpdate"); }
};
class Both : public UpdatesOnly {
public:
    void LateUpdate() override { g_calls.push_back(Name() + ".LateUpdate"); }
};
class Neither : public Component {
public:
    void Start() override { g_calls.push_back(Name() + ".Start"); }
};
// A hook that cannot be named from outside still has to run.
class PrivateUpdate : public Component {
    void Update() override { g_calls.push_back(Name() + ".Update"); }
};
class OverloadedUpdate : public Component {
public:
    void Update() override { g_calls.push_back(Name() + ".Update"); }
    // With this overload &OverloadedUpdate::Update is ambiguous without a target type, so finding
    // the hook must not depend on that plain expression.
    void Update(int) {}
};
class EarlyBoth : public Both {
public:
    // Lower values run first, which puts this type ahead of those that keep the default order.
    int ExecutionOrder() const override { return -10; }
};

// Evaluated at compile time. Both gets Update from its base class and still counts as having it,
// while Start is not one of the frame hooks, so Neither yields 0.
static_assert(FrameHooks::Of<UpdatesOnly>() == FrameHooks::kUpdate);
static_assert(FrameHooks::Of<LateOnly>() == FrameHooks::kLateUpdate);
static_assert(FrameHooks::Of<Both>() == FrameHooks::kAll);
static_assert(FrameHooks::Of<Neither>() == 0);
static_assert(FrameHooks::Of<PrivateUpdate>() == FrameHooks::kUpdate);
static_assert(FrameHooks::Of<OverloadedUpdate>() == FrameHooks::kUpdate);

using Calls = std::vector<std::string>;

class FrameWalkTest : public TestSupport::EngineFixture {
protected:
    // The log is global and would otherwise carry entries over from the previous test.
    FrameWalkTest() { g_calls.clear(); }
};

// Start comes before any Update, and every Update before the first LateUpdate. The early component
// was added last yet leads both walks; the others keep the order in which they were added.
TEST_F(FrameWalkTest, EachHookRunsForTheTypesThatOverrideItInExecutionOrder) {
    Node("u")->AddComponent<UpdatesOnly>();
    Node("l")->AddComponent<LateOnly>();
    Node("n")->AddComponent<Neither>();
    Node("p")->AddComponent<PrivateUpdate>();
    Node("o")->AddComponent<OverloadedUpdate>();
    Node("b")->AddComponent<Both>();
    Node("e")->AddComponent<EarlyBoth>();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"n.Start", "e.Update", "u.Update", "p.Update", "o.Update", "b.Update",
                              "e.LateUpdate", "l.LateUpdate", "b.LateUpdate"}));
}

TEST_F(FrameWalkTest, TypesMadeByNameOrUnknownToTheRegistryStillGetTheirHooks) {
    // The name differs from the type's own, so the component is found by the registered text only.
    ComponentRegistry::Register<LateOnly>("FrameWalkLateOnly");
    SceneNode* byName = Node("named");
    ASSERT_NE(byName->AddComponentByName("FrameWalkLateOnly"), nullptr);
    // Attached as a plain component of a type nobody registered: every hook is called.
    Node("plain")->AttachComponent(std::make_unique<Both>());
    Frames(1);
    // The named component has no Update, so the plain one opens the frame; in the late walk the
    // order of attachment shows again.
    EXPECT_EQ(g_calls, (Calls{"plain.Update", "named.LateUpdate", "plain.LateUpdate"}));
}

// One component is disabled and the other loses its node's activity, and neither may be called in
// that frame. Once both are back, each runs exactly the hooks it had before, with none lost or
// doubled.
TEST_F(FrameWalkTest, ComponentsStoppedOrStartedDuringAWalkKeepTheirHooksRight) {
    SceneNode* a = Node("a");
    a->AddComponent<Both>();
    SceneNode* b = Node("b");
    auto* later = b->AddComponent<LateOnly>();
    Frames(1);
    g_calls.clear();

    later->SetEnabled(false);
    a->SetActive(false);
    Frames(1);
    EXPECT_TRUE(g_calls.empty());

    a->SetActive(true);
    later->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"a.Update", "a.LateUpdate", "b.LateUpdate"}));
}

struct CountingSystem : EngineSystem {
    int frames = 0;
    // OnFrame is called for every phase, so counting one phase alone makes the total equal the
    // number of frames.
    void OnFrame(FramePhase phase) override { frames += phase == FramePhase::Update ? 1 : 0; }
};
struct OtherSystem : EngineSystem {};

// FindSystem only looks and gives null for a system not yet made; GetSystem makes it on the first
// request and returns the same object afterwards.
TEST_F(FrameWalkTest, SystemsAreMadeOnceFoundByTypeAndKeptPerEngine) {
    EXPECT_EQ(engine_.FindSystem<CountingSystem>(), nullptr);
    CountingSystem& counting = engine_.GetSystem<CountingSystem>();
    EXPECT_EQ(&engine_.GetSystem<CountingSystem>(), &counting);
    EXPECT_EQ(engine_.FindSystem<CountingSystem>(), &counting);
    EXPECT_EQ(engine_.FindSystem<OtherSystem>(), nullptr);
    // The two pointer types are unrelated to each other, so they can be compared only as void
    // pointers.
    EXPECT_NE(static_cast<void*>(&engine_.GetSystem<OtherSystem>()), static_cast<void*>(&counting));
    Frames(3);
    EXPECT_EQ(counting.frames, 3);
    {
        Engine second;
        EXPECT_EQ(second.FindSystem<CountingSystem>(), nullptr) << "another engine has its own";
        EXPECT_NE(&second.GetSystem<CountingSystem>(), &counting);
    }
    // Asked again after the second engine has been destroyed, which must not disturb the first
    // engine's system.
    EXPECT_EQ(engine_.FindSystem<CountingSystem>(), &counting);
}

std::vector<std::string> g_phases;
std::string PhaseName(FramePhase phase) {
    // Indexed by the enum's value, so the entries must follow the order of FramePhase, and a new
    // phase needs a name here.
    static const char* const names[] = {"Early", "Update", "Late", "Render", "End"};
    return names[static_cast<int>(phase)];
}
struct LateRecorder : EngineSystem {
    int SystemOrder() const override { return 10; }
    void OnFrame(FramePhase phase) override { g_phases.push_back("late." + PhaseName(phase)); }
};
// Keeps the default order, which lies between the -10 and 10 of the two recorders.
struct MadeInTheFrame : EngineSystem {
    void OnFrame(FramePhase phase) override { g_phases.push_back("made." + PhaseName(phase)); }
};
struct EarlyRecorder : EngineSystem {
    int SystemOrder() const override { return -10; }
    // The request is repeated in every late phase, but only the first one makes the system.
    void OnFrame(FramePhase phase) override {
        g_phases.push_back("early." + PhaseName(phase));
        // Made mid-phase, after this one in the order: it runs in this phase already.
        if (phase == FramePhase::LateUpdate) Engine::Current().GetSystem<MadeInTheFrame>();
    }
};

// The recorders are made in the opposite order to the one they run in, so SystemOrder decides and
// not creation. The system made during the late phase has no entry for the two phases before it,
// then runs between the others in that phase and each later one.
TEST_F(FrameWalkTest, SystemsRunInEveryPhaseByTheirOrderBesideOnesWithNoFrameWork) {
    g_phases.clear();
    engine_.GetSystem<LateRecorder>();
    engine_.GetSystem<OtherSystem>();  // nothing to do in a frame
    engine_.GetSystem<EarlyRecorder>();
    Frames(1);
    EXPECT_EQ(g_phases,
              (std::vector<std::string>{"early.Early", "late.Early", "early.Update", "late.Update",
                                        "early.Late", "made.Late", "late.Late", "early.Render", "made.Render",
                                        "late.Render", "early.End", "made.End", "late.End"}));
}

}  // namespace
