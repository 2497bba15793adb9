#include "platform/core/ComponentRegistry.h"
#include "platform/core/JsonFileReader.h"
#include "platform/core/NodeTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerSystem.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// Every entry heard, as "receiver<-other" with node names, in the order heard.
std::vector<std::string> g_heard;

class Listener : public Component {
public:
    int entries = 0;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        ++entries;
        g_heard.push_back(Node().Name() + "<-" + other.Node().Name());
        if (onEnter) onEnter(other);
    }
};

class TriggerSystemTest : public TestSupport::EngineFixture {
protected:
    TriggerSystemTest() { g_heard.clear(); }

    // The moving shoe: a body with a small solid box.
    SceneNode* Shoe(Vec3 at = {0, 0, 0}) {
        SceneNode* shoe = Node("Shoe");
        shoe->SetPosition(at);
        shoe->AddComponent<KinematicBody>();
        shoe->AddComponent<BoxCollider>()->size = Vec3(0.5f);
        shoeListener = shoe->AddComponent<Listener>();
        return shoe;
    }
    // A fixed trigger box.
    SceneNode* Gate(const std::string& name, Vec3 at, Vec3 size = Vec3(1)) {
        SceneNode* gate = Node(name);
        gate->SetPosition(at);
        auto* box = gate->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        gate->AddComponent<Listener>();
        return gate;
    }
    static int Entries(SceneNode* node) { return node->GetComponent<Listener>()->entries; }
    TriggerSystem& System() { return engine_.GetSystem<TriggerSystem>(); }

    Listener* shoeListener = nullptr;
};

TEST_F(TriggerSystemTest, OneEntryPerVisitOnBothSides) {
    SceneNode* shoe = Shoe({0, 0, -5});
    SceneNode* gate = Gate("Gate", {0, 0, 0});
    Frames(1);
    EXPECT_EQ(Entries(gate), 0);

    shoe->SetPosition({0, 0, 0.2f});
    Frames(1);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Gate<-Shoe", "Shoe<-Gate"}))
        << "the fixed side hears first";
    Frames(5);
    EXPECT_EQ(Entries(gate), 1) << "staying inside is not a new entry";
    shoe->SetPosition({0, 0, 0.6f});
    Frames(1);
    EXPECT_EQ(Entries(gate), 1) << "still touching at the edge";

    shoe->SetPosition({0, 0, 3});
    Frames(1);
    shoe->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(Entries(gate), 2) << "leaving and coming back is a new entry";
    EXPECT_EQ(shoeListener->entries, 2);
}

TEST_F(TriggerSystemTest, InactiveOrDisabledTakePartInNothing) {
    SceneNode* shoe = Shoe({0, 0, -5});
    SceneNode* hidden = Gate("Hidden", {0, 0, 0});
    SceneNode* disabled = Gate("Disabled", {0, 0, 0});
    SceneNode* deafGate = Gate("Deaf", {0, 0, 0});
    SceneNode* child = Gate("Child", {0, 0, 0});
    SceneNode* parent = Node("Parent");
    child->SetParent(parent);
    hidden->SetActive(false);
    disabled->GetComponent<BoxCollider>()->SetEnabled(false);
    auto* deaf = deafGate->GetComponent<Listener>();
    deaf->SetEnabled(false);
    auto* hearing = deafGate->AddComponent<Listener>();
    parent->SetActive(false);
    Frames(1);

    shoe->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(Entries(hidden), 0);
    EXPECT_EQ(Entries(disabled), 0);
    EXPECT_EQ(Entries(child), 0) << "inactive through its parent";
    EXPECT_EQ(deaf->entries, 0) << "a disabled component is not called";
    EXPECT_EQ(hearing->entries, 1) << "the node's running components are";
    EXPECT_EQ(shoeListener->entries, 1);

    // Switched on while the shoe is inside: that is an entry.
    hidden->SetActive(true);
    disabled->GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Entries(hidden), 1);
    EXPECT_EQ(Entries(disabled), 1);
    // Switched off and on again inside: a new entry.
    hidden->SetActive(false);
    Frames(1);
    hidden->SetActive(true);
    Frames(1);
    EXPECT_EQ(Entries(hidden), 2);
    EXPECT_EQ(shoeListener->entries, 4);
}

TEST_F(TriggerSystemTest, OnlyPairsWithATriggerAndABody) {
    SceneNode* shoe = Shoe();
    // Fixed triggers overlapping each other never meet.
    SceneNode* a = Gate("A", {5, 0, 0});
    SceneNode* b = Gate("B", {5, 0, 0.2f});
    // Two solid shapes do not report contacts.
    SceneNode* wall = Node("Wall");
    wall->SetPosition({0, 0, 0.6f});
    wall->AddComponent<BoxCollider>();
    wall->AddComponent<Listener>();
    // Colliders of one body (here a trigger on a child) never meet each other.
    SceneNode* sensor = shoe->CreateChild("Sensor");
    sensor->SetLocalPosition({0, 0, -3});
    sensor->AddComponent<SphereCollider>()->isTrigger = true;
    sensor->AddComponent<Listener>();
    Frames(2);
    EXPECT_EQ(Entries(a) + Entries(b), 0);
    EXPECT_EQ(Entries(wall), 0) << "the shoe's box and the wall are both solid";
    EXPECT_EQ(shoeListener->entries, 0);

    // The child's trigger moves with the body: brought into the wall it meets it, and the
    // shoe's own box, which it now overlaps too, stays out of it.
    sensor->SetLocalPosition({0, 0, 0.5f});
    Frames(1);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Wall<-Sensor", "Sensor<-Wall"}));
}

TEST_F(TriggerSystemTest, ShapesTurnAndScaleWithTheirNodes) {
    // A long thin gate turned 45 degrees about y: its corners of the axis-aligned bounds are
    // empty, so bounds alone would report false entries.
    SceneNode* turned = Gate("Turned", {0, 0, 0}, {0.2f, 1, 10});
    turned->SetRotation(Euler(0, 45, 0));
    // A gate scaled 4 times along x.
    SceneNode* wide = Gate("Wide", {20, 0, 0});
    wide->SetLocalScale({4, 1, 1});
    // A sphere trigger on a scaled node: the largest axis sizes it.
    SceneNode* ball = Node("Ball");
    ball->SetPosition({40, 0, 0});
    ball->SetLocalScale({1, 3, 1});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1;
    ball->AddComponent<Listener>();

    SceneNode* shoe = Node("Probe");
    shoe->AddComponent<KinematicBody>();
    shoe->AddComponent<SphereCollider>()->radius = 0.1f;
    struct Case {
        Vec3 at;
        SceneNode* gate;
        bool enters;
    };
    const Case cases[] = {
        {{2.5f, 0, 2.5f}, turned, true}, {{2.5f, 0, -2.5f}, turned, false}, {{-3, 0, -3}, turned, true},
        {{21.85f, 0, 0}, wide, true},    {{22.2f, 0, 0}, wide, false},      {{20, 0, 0.65f}, wide, false},
        {{42.9f, 0, 0}, ball, true},     {{43.2f, 0, 0}, ball, false},      {{41.5f, 1.5f, 1.5f}, ball, true},
    };
    for (const Case& c : cases) {
        shoe->SetPosition({100, 100, 100});
        Frames(1);
        const int before = Entries(c.gate);
        shoe->SetPosition(c.at);
        Frames(1);
        EXPECT_EQ(Entries(c.gate) - before, c.enters ? 1 : 0)
            << c.gate->Name() << " at (" << c.at.x << ", " << c.at.y << ", " << c.at.z << ")";
    }
}

TEST_F(TriggerSystemTest, MovedOrResizedFixedCollidersAreSeen) {
    SceneNode* shoe = Shoe();
    SceneNode* holder = Node("Holder");
    SceneNode* gate = Gate("Gate", {0, 0, 10});
    gate->SetParent(holder);
    Frames(1);
    holder->SetPosition({0, 0, -10});  // brings the gate onto the shoe
    Frames(1);
    EXPECT_EQ(Entries(gate), 1);

    SceneNode* far = Gate("Far", {0, 0, 3});
    Frames(1);
    far->GetComponent<BoxCollider>()->size = {1, 1, 6};
    Frames(1);
    EXPECT_EQ(Entries(far), 1);
    far->GetComponent<BoxCollider>()->center = {0, 0, 5};
    Frames(1);
    far->GetComponent<BoxCollider>()->center = {0, 0, 0};
    Frames(1);
    EXPECT_EQ(Entries(far), 2);
    (void)shoe;
}

TEST_F(TriggerSystemTest, AMovingBoxIsPlacedAnewWhenItTurnsScalesOrResizes) {
    // A long thin box on the shoe, along z; a gate beside its middle, out of reach until the
    // box lies across.
    SceneNode* shoe = Shoe({0, 0, -10});
    auto* box = shoe->GetComponent<BoxCollider>();
    box->size = {0.2f, 0.2f, 4};
    SceneNode* gate = Gate("Gate", {1.8f, 0, 0});
    for (float z : {-6.0f, -3.0f, 0.0f, 0.5f}) {
        shoe->SetPosition({0, 0, z});
        Frames(1);
    }
    EXPECT_EQ(Entries(gate), 0) << "only moved: the box is still along z";
    shoe->SetRotation(Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(Entries(gate), 1) << "turned across, it reaches the gate";

    shoe->SetRotation(Euler(0, 0, 0));
    Frames(1);
    shoe->SetLocalScale({1, 1, 0.5f});
    shoe->SetRotation(Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(Entries(gate), 1) << "scaled down, the turned box falls short";
    shoe->SetLocalScale({1, 1, 1});
    box->size = {0.2f, 0.2f, 1};
    Frames(1);
    EXPECT_EQ(Entries(gate), 1) << "and so does a shorter one";
    box->size = {0.2f, 0.2f, 4};
    Frames(1);
    EXPECT_EQ(Entries(gate), 2);
}

TEST_F(TriggerSystemTest, ABallOffItsNodesOriginIsFoundWhereItsNodesTurnTookIt) {
    // A still probe off to the side, and balls held out from their nodes' origins: turning
    // each node swings its ball onto the probe, or away from it again.
    SceneNode* probe = Node("Probe");
    probe->SetPosition({3, 0, 0});
    probe->AddComponent<KinematicBody>();
    probe->AddComponent<SphereCollider>()->radius = 0.2f;
    SceneNode* holder = Node("Holder");
    holder->SetLocalScale({1.5f, 1, 1});
    struct Case {
        const char* name;
        SceneNode* parent;
        Vec3 center;
        Vec3 onProbe;  // the node's local Euler angles that bring the ball onto the probe
    };
    const Case cases[] = {
        {"held forward", nullptr, {0, 0, 3}, {0, 90, 0}},
        {"held up", nullptr, {0, 3, 0}, {0, 0, -90}},
        {"under a stretched parent", holder, {0, 0, 2}, {0, 90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode* arm = Node("Arm");
        if (c.parent) arm->SetParent(c.parent, false);
        auto* ball = arm->AddComponent<SphereCollider>();
        ball->isTrigger = true;
        ball->radius = 0.5f;
        ball->center = c.center;
        arm->AddComponent<Listener>();
        // A turn at a time, about a frame apart, as a spinning pickup turns.
        const Vec3 angles[] = {{0, 0, 0}, c.onProbe * 0.5f, c.onProbe, c.onProbe, {0, 0, 0}, c.onProbe};
        std::vector<int> seen;
        for (const Vec3& e : angles) {
            arm->SetLocalEulerAngles(e);
            Frames(1);
            seen.push_back(Entries(arm));
        }
        EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 1, 2}));
        EXPECT_EQ(System().AreTouching(*ball, *probe->GetComponent<SphereCollider>()), true);
        Destroy(arm);
        Frames(1);
    }
}

// Fixed colliders are looked at again only when something tells of a change: a ball that
// spins every frame, whose world placement nobody reads, still hears of a move two levels
// above it; a box hears of its own turn; a collider moved and destroyed before the pass
// leaves nothing behind.
TEST_F(TriggerSystemTest, ChangesAboveSpinningOrTurnedCollidersAreSeen) {
    SceneNode* shoe = Shoe();
    SceneNode* grand = Node("Grand");
    grand->SetPosition({0, 0, 20});
    SceneNode* parent = grand->CreateChild("Parent");
    SceneNode* spinner = parent->CreateChild("Spinner");
    auto* ball = spinner->AddComponent<SphereCollider>();
    ball->isTrigger = true;
    ball->radius = 0.5f;
    spinner->AddComponent<Listener>();
    for (int i = 0; i < 5; ++i) {
        spinner->SetLocalEulerAngles({0, 30.0f * static_cast<float>(i), 0});
        Frames(1);
    }
    parent->SetLocalEulerAngles({0, 10, 0});  // the parent turns too: nobody reads either
    spinner->SetLocalEulerAngles({0, 200, 0});
    Frames(1);
    grand->SetPosition({0, 0, 0.2f});  // brings the ball onto the shoe
    spinner->SetLocalEulerAngles({0, 230, 0});
    Frames(1);
    EXPECT_EQ(Entries(spinner), 1);

    // A long box beside the shoe, turned about its own middle until it reaches across it.
    SceneNode* bar = Gate("Bar", {3, 0, 0}, {0.2f, 1, 8});
    Frames(1);
    EXPECT_EQ(Entries(bar), 0);
    bar->SetLocalEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_EQ(Entries(bar), 1);

    SceneNode* gone = Gate("Gone", {0, 0, 30});
    Frames(1);
    gone->SetPosition({0, 0, 0});
    Destroy(gone);
    Frames(2);
    EXPECT_EQ(System().ContactCount(), 2u) << "the ball and the bar only";
    (void)shoe;
}

// A ball that gains or loses a body is compared by its exact shape or by its reach from
// then on, also when its node has not moved since it last was: a reach kept from before,
// or an exact box left from before a turn, would miss the shoe.
TEST_F(TriggerSystemTest, ABallThatGainsOrLosesABodyIsStillFoundWhereItIs) {
    SceneNode* shoe = Shoe();
    SceneNode* spinner = Node("Spinner");
    spinner->SetPosition({0, 0, 10});
    auto* ball = spinner->AddComponent<SphereCollider>();
    ball->isTrigger = true;
    ball->radius = 0.4f;
    ball->center = {0, 0, 2};  // off the node's origin, so the node's turn moves it
    spinner->AddComponent<Listener>();
    auto* body = spinner->AddComponent<KinematicBody>();
    body->SetEnabled(false);  // fixed: kept as a reach
    Frames(1);
    body->SetEnabled(true);  // moving: placed exactly, at z = 12
    Frames(1);
    body->SetEnabled(false);
    Frames(1);
    spinner->SetLocalEulerAngles({0, 180, 0});  // the ball goes to z = 8
    Frames(1);
    EXPECT_EQ(Entries(spinner), 0);
    shoe->SetPosition({0, 0, 8});
    Frames(1);
    EXPECT_EQ(Entries(spinner), 1);
    shoe->SetPosition({0, 0, 12});  // where the ball was before the turn
    Frames(1);
    EXPECT_EQ(Entries(spinner), 1);
}

TEST_F(TriggerSystemTest, CallbacksMayChangeTheTree) {
    SceneNode* shoe = Shoe({0, 0, -5});
    // The first pickup hides its twin, which the shoe enters in the same frame: the twin,
    // now inactive, hears nothing.
    SceneNode* pickup = Gate("Pickup", {0, 0, 0});
    SceneNode* twin = Gate("Twin", {0, 0, 0.3f});
    pickup->GetComponent<Listener>()->onEnter = [&](Collider&) {
        twin->SetActive(false);
        pickup->SetActive(false);
    };
    // This one destroys itself at once, spawns a new trigger on the shoe and adds a
    // component to itself while its node's components are being called.
    SceneNode* bomb = Gate("Bomb", {0, 0, 0.1f});
    SceneNode* spawned = nullptr;
    bomb->GetComponent<Listener>()->onEnter = [&](Collider&) {
        bomb->AddComponent<Listener>();
        spawned = Gate("Spawned", {0, 0, 0});
        engine_.DestroyImmediate(*bomb);
    };
    // This one is queued for destruction before the shoe arrives: it drops out.
    SceneNode* doomed = Gate("Doomed", {0, 0, 0});
    Frames(1);
    Destroy(doomed);
    shoe->SetPosition({0, 0, 0});
    Frames(1);

    EXPECT_EQ(g_heard, (std::vector<std::string>{"Pickup<-Shoe", "Shoe<-Pickup", "Bomb<-Shoe"}))
        << "hidden and destroyed colliders are skipped; the shoe hears nothing from a collider already gone";
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(Entries(spawned), 0);
    Frames(1);
    EXPECT_EQ(Entries(spawned), 1) << "a collider made in a callback takes part from the next pass";
    EXPECT_EQ(System().ColliderCount(), 2u) << "shoe and spawned";
}

TEST_F(TriggerSystemTest, ACallbackMayDestroyTheShoe) {
    SceneNode* shoe = Shoe({0, 0, -5});
    SceneNode* first = Gate("First", {0, 0, 0});
    SceneNode* second = Gate("Second", {0, 0, 0});
    first->GetComponent<Listener>()->onEnter = [&](Collider& other) {
        engine_.DestroyImmediate(other.Node());
    };
    Frames(1);
    shoe->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(Entries(first), 1);
    EXPECT_EQ(Entries(second), 0) << "the shoe was gone before its turn";
    EXPECT_EQ(System().ContactCount(), 0u);
}

TEST_F(TriggerSystemTest, AuthoredCollidersInATemplate) {
    const Json json = Json::parse(R"({
        "name": "GatePair", "position": [0, 0, 10],
        "children": [
          { "name": "Left", "position": [-1.6, 0, 0], "tag": "Gate",
            "components": [ { "type": "BoxCollider", "size": [3, 3, 0.4], "isTrigger": true } ] },
          { "name": "Right", "position": [1.6, 0, 0], "tag": "Gate",
            "components": [ { "type": "SphereCollider", "radius": 0.75, "center": [0, 1, 0], "isTrigger": true } ] } ] })");
    JsonFileReader reader("templates/gate_pair.json");
    NodeTemplate tpl(ReadNodeTree(json, reader));
    ASSERT_EQ(reader.ErrorCount(), 0u);
    SceneNode* copy = Instantiate(tpl, nullptr);
    auto* left = copy->Find("Left")->GetComponent<BoxCollider>();
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isTrigger);
    EXPECT_EQ(left->size, Vec3(3, 3, 0.4f));
    auto* right = copy->Find("Right")->GetComponent<SphereCollider>();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->center, Vec3(0, 1, 0));
    EXPECT_EQ(System().ColliderCount(), 2u) << "the copies registered; the template never did";

    SceneNode* shoe = Shoe({-1, 0, 0});
    Frames(1);
    shoe->SetPosition({-1, 0, 10});
    Frames(1);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Shoe<-Left"}));
}

}  // namespace
