/*
 * Plays animation clips on scene nodes, first through AnimationPlayer and then through the state
 * machine of Animator. Clips are built in code by Clip or read from JSON, and players and
 * controllers hold plain pointers to them, so a clip must live as long as it is played. Stepping
 * the engine advances the time, writes the curves into the nodes and sends events to the EventLog
 * on the same node. Tests then compare poses with hand-worked values and the log's list with the
 * expected order.
 */
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Platform;

namespace {

// Sixty steps make one second, so for clips one second long a frame count reads directly as
// sixtieths of the clip.
constexpr float kFrame = 1.0f / 60;

// Writes down every event it hears; optionally restarts the player on one of them.
class EventLog : public Component, public AnimationEventReceiver {
public:
    // The name is written down before a restart, so the list keeps the order of arrival. Play is
    // then called from inside the player's own event dispatch. The false returned for "unknown"
    // tells the sender that nobody answered.
    bool OnAnimationEvent(std::string_view name) override {
        heard.emplace_back(name);
        if (name == restartOn)
            if (auto* p = GetComponent<AnimationPlayer>()) p->Play();
        return name != "unknown";
    }
    std::vector<std::string> heard;
    // Left empty, it matches none of the named events, so the log just listens.
    std::string restartOn;
};

// No length is set here; it follows from the last key of the curves. The caller owns the clip and
// must keep it while a player uses it.
std::unique_ptr<AnimationClip> Clip(AnimationClip::WrapMode mode, std::vector<AnimationClipCurve> curves,
                                    std::vector<AnimationClipEvent> events = {}) {
    auto clip = std::make_unique<AnimationClip>();
    clip->wrapMode = mode;
    clip->curves = std::move(curves);
    clip->events = std::move(events);
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = engine.MainScene().CreateNode("Shoe");
        log = node->AddComponent<EventLog>();
    }
    // Each test gets a fresh engine, which owns the scene and with it the node and the log pointed
    // at below.
    Engine engine;
    SceneNode* node = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimationTest, APlayerWritesTheCurvesAndAOnceClipStopsOnItsLastPose) {
    SceneNode* heel = node->CreateChild("Base")->CreateChild("Heel");
    node->SetLocalPosition({3, 0, 7});
    // An empty path means the player's own node, and "Base/Heel" goes down by child names. A
    // property without an axis, such as localScale, drives all three axes.
    auto pop =
        Clip(AnimationClip::WrapMode::Once, {{"", "localPosition.y", FloatCurve::Linear(0, 0, 1, 2)},
                                             {"Base/Heel", "localScale", FloatCurve::Linear(0, 1, 1, 3)}});
    auto* player = node->AddComponent<AnimationPlayer>();
    player->Play(pop.get());
    // Thirty frames are half of the clip, so y is 1 and the scale is 2, midway between 1 and 3.
    engine.StepFrames(30, kFrame);
    EXPECT_NEAR(node->LocalPosition().y, 1, 1e-4f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 3);  // axes without a curve stay as they are
    EXPECT_FLOAT_EQ(node->LocalPosition().z, 7);
    EXPECT_NEAR(heel->LocalScale().z, 2, 1e-4f);
    EXPECT_TRUE(player->IsPlaying());
    // This makes 61 frames in all. The one extra keeps rounding in the summed frame times from
    // leaving the clip just short of its end.
    engine.StepFrames(31, kFrame);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 2);

    // Play again starts from the beginning, and shows the first pose at once.
    player->Play();
    // No frame has run since Play, so Play itself must have written the first pose.
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 0);
    // Six frames are 0.1 s, and the curve climbs 2 units per second.
    engine.StepFrames(6, kFrame);
    EXPECT_NEAR(node->LocalPosition().y, 0.2f, 1e-4f);
}

TEST_F(AnimationTest, ATurnOnOneAxisKeepsTheOtherAnglesAndMaterialFloatsAreAnimated) {
    // The x and z angles have no curve. They must survive although the node's rotation is written
    // as a whole when y changes.
    node->SetLocalEulerAngles({10, 0, 20});
    auto* renderer = node->AddComponent<MeshRenderer>();
    auto spin = Clip(AnimationClip::WrapMode::Once,
                     {{"", "localEulerAngles.y", FloatCurve::Linear(0, 0, 1, 90)},
                      {"", "material._DissolveAmount", FloatCurve::Linear(0, 1, 1, 0)}});
    auto* player = node->AddComponent<AnimationPlayer>();
    player->Play(spin.get());
    engine.StepFrames(60, kFrame);
    const Vec3 e = node->LocalEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 90, 1e-3f);
    EXPECT_NEAR(e.z, 20, 1e-3f);
    EXPECT_NEAR(renderer->material()->GetFloat("_DissolveAmount"), 0, 1e-4f);

    // Tilted by something else in between, the next play keeps the new tilt.
    node->SetLocalEulerAngles({30, 90, 20});
    // The untouched angles have to be read again at this Play; values kept from the first one
    // would bring x back to 10.
    player->Play();
    engine.StepFrames(30, kFrame);
    EXPECT_NEAR(node->LocalEulerAngles().x, 30, 1e-3f);
    EXPECT_NEAR(node->LocalEulerAngles().y, 45, 1e-3f);
}

TEST_F(AnimationTest, EventsFireOncePerPass) {
    // The events are listed out of time order on purpose, yet they must be heard by time.
    auto loop = Clip(AnimationClip::WrapMode::Loop, {{"", "localPosition.x", FloatCurve::Linear(0, 0, 1, 1)}},
                     {{0.5f, "half"}, {0, "start"}});
    auto* player = node->AddComponent<AnimationPlayer>();
    player->Play(loop.get());
    // In 2.5 s the clip passes 0, 0.5, 1, 1.5, 2 and 2.5, which gives six events, the last one on
    // the final frame.
    engine.StepFrames(150, kFrame);  // 2.5 s
    EXPECT_EQ(log->heard, (std::vector<std::string>{"start", "half", "start", "half", "start", "half"}));

    // A clip that plays once: its last event fires on the last frame and never again.
    log->heard.clear();
    auto once = Clip(AnimationClip::WrapMode::ClampForever,
                     {{"", "localPosition.x", FloatCurve::Linear(0, 0, 1, 1)}}, {{1, "end"}});
    player->Play(once.get());
    // After 59 frames the clip is at about 0.983 s, just before the event at 1.
    engine.StepFrames(59, kFrame);
    EXPECT_TRUE(log->heard.empty());
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(log->heard, std::vector<std::string>{"end"});
    // The clip now rests on its last pose for another second, and standing at the event's time
    // must not fire it again.
    engine.StepFrames(60, kFrame);
    EXPECT_EQ(log->heard.size(), 1u);
}

TEST_F(AnimationTest, AReceiverThatRestartsTheClipEndsTheOldPassAndAnUnansweredEventIsReported) {
    // Both events lie at time 0, so they fall due in the same frame. The first one restarts the
    // clip, which must drop "second" from the old pass and must not fire "restart" again within
    // that frame.
    auto clip = Clip(AnimationClip::WrapMode::Once, {}, {{0, "restart"}, {0, "second"}});
    // Without curves there is no last key to take a length from, so it is set by hand.
    clip->length = 1;
    log->restartOn = "restart";
    auto* player = node->AddComponent<AnimationPlayer>();
    player->Play(clip.get());
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(log->heard, std::vector<std::string>{"restart"});

    // Quiet does not stop errors from being recorded; the expectations below still find them.
    Log::SetQuiet(true);
    Log::ClearErrors();
    auto odd = Clip(AnimationClip::WrapMode::Once,
                    {{"Missing", "localScale", FloatCurve::Linear(0, 1, 1, 2)},
                     {"", "wobble", FloatCurve::Linear(0, 1, 1, 2)}},
                    {{0, "unknown"}});
    player->Play(odd.get());
    engine.StepFrames(1, kFrame);
    Log::SetQuiet(false);
    // The order is fixed: the curves report in their listed order, the missing node before the
    // unknown property, and the unanswered event follows.
    ASSERT_EQ(Log::Errors().size(), 3u);
    EXPECT_NE(Log::Errors()[0].find("no node 'Missing' under 'Shoe'"), std::string::npos);
    EXPECT_NE(Log::Errors()[1].find("'wobble'"), std::string::npos);
    EXPECT_NE(Log::Errors()[2].find("'unknown'"), std::string::npos);
}

class AnimatorTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // Idle holds y at 5 and Open moves x alone, so the position shows which state has written
        // to the node.
        idle = Clip(AnimationClip::WrapMode::Loop, {{"", "localPosition.y", FloatCurve::Linear(0, 5, 1, 5)}});
        open = Clip(AnimationClip::WrapMode::Once, {{"", "localPosition.x", FloatCurve::Linear(0, 0, 1, 10)}},
                    {{0, "opened"}});
        // The default state is found by its name, as Idle stands second in the list. Open names
        // Idle as the state to go to at its end, while Idle names none and loops.
        controller.layers.push_back(AnimatorLayer{
            "Base",
            "Idle",
            {AnimatorState{"Open", open.get(), 1, "Idle"}, AnimatorState{"Idle", idle.get(), 1, ""}}});
        // The node is switched off while the animator is added, so the animator is first enabled
        // with its controller already set.
        node->SetActive(false);
        animator = node->AddComponent<Animator>();
        animator->controller = &controller;
        node->SetActive(true);
    }
    std::unique_ptr<AnimationClip> idle, open;
    AnimatorController controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayStartsTheNamedStateFromItsBeginningAndItHandsOverAtItsEnd) {
    EXPECT_TRUE(animator->IsInState(0, "Idle"));  // the default state
    animator->Play("Open", 0, 0);
    engine.StepFrames(30, kFrame);
    EXPECT_NEAR(node->LocalPosition().x, 5, 1e-3f);
    EXPECT_NEAR(animator->NormalizedTime(0), 0.5f, 1e-3f);

    // Played again half-way through: back to the start, and its start event again.
    animator->Play("Open", 0, 0);
    engine.StepFrames(1, kFrame);
    // One frame after the restart x is 10 / 60, about 0.167. Had the state merely gone on, x would
    // be a little over 5.
    EXPECT_NEAR(node->LocalPosition().x, 10 * kFrame, 1e-3f);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"opened", "opened"}));

    // With the frame before, these 59 complete the second. Idle takes over but has no curve for x,
    // so x stays at 10.
    engine.StepFrames(59, kFrame);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    EXPECT_NEAR(node->LocalPosition().x, 10, 1e-3f);
}

TEST_F(AnimatorTest, AnUnknownStateIsReportedAndChangesNothing) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    animator->Play("Welldone", 0, 0);
    Log::SetQuiet(false);
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("'Welldone'"), std::string::npos);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, EnablingStartsOverInTheDefaultStateAndUnscaledTimePlaysThroughSlowMotion) {
    animator->Play("Open", 0, 0);
    engine.StepFrames(10, kFrame);
    // Switching off and on discards the running Open, though it was only 10 frames in.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));

    // Switched on and played in one go, as the accuracy widget does in slow motion.
    animator->SetEnabled(false);
    Time::SetTimeScale(0.01f);
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    animator->SetEnabled(true);
    // Enabling selects the default state, so Play has to come after it and must win in the same
    // frame.
    animator->Play("Open", 0, 0);
    // In scaled time these frames would last 0.005 s and x would reach 0.05. Unscaled they last
    // half a second, which gives 5.
    engine.StepFrames(30, kFrame);
    EXPECT_NEAR(node->LocalPosition().x, 5, 1e-3f);
    // The time scale is global and would slow down later tests.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ClipsAndControllersAreReadFromJson) {
    // The process id in the name keeps test runs at the same time out of each other's directory.
    const auto root = std::filesystem::temp_directory_path() / ("sr-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "clips");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded. The keys are written latest first, and the length of 0.5 expected below shows that
    // their order in the file does not matter.
    std::ofstream(root / "clips/pop.json") << R"({ "type": "AnimationClip", "wrapMode": "Loop",
        "curves": [ { "path": "", "property": "localScale",
                      "curve": {"keys": [{"time": 0.5, "value": 2}, {"time": 0, "value": 1}]} } ],
        "events": [ { "time": 0.25, "function": "pop" } ] })";
    std::ofstream(root / "clips/panel.json") << R"({ "type": "AnimatorController",
        "layers": [ { "defaultState": "Pop", "states": [ { "name": "Pop", "clip": {"asset": "clips/pop"} } ] } ] })";
    const std::string previous = AssetCache::Root();
    AssetCache::SetRoot(root.string());
    Log::ClearErrors();
    auto* clip = AssetCache::Load<AnimationClip>("clips/pop");
    auto* panel = AssetCache::Load<AnimatorController>("clips/panel");
    // The root goes back and the directory is removed before the assertions, since a failing
    // ASSERT would leave the test and skip the clean-up.
    AssetCache::SetRoot(previous);
    std::filesystem::remove_all(root);
    EXPECT_TRUE(Log::Errors().empty());
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(clip->wrapMode, AnimationClip::WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    ASSERT_EQ(panel->layers.size(), 1u);
    EXPECT_EQ(panel->layers[0].states[0].clip, clip);  // the same asset, by identity

    animator->controller = panel;
    // Enabling again makes the animator start over in the default state of the controller it was
    // just given.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // Fifteen frames reach 0.25 s, where the event lies. The scale is then halfway along its way
    // from 1 to 2, and the loose bound of 1.2 leaves room for the shape of the curve.
    engine.StepFrames(15, kFrame);
    EXPECT_EQ(log->heard, std::vector<std::string>{"pop"});
    EXPECT_GT(node->LocalScale().x, 1.2f);
}

}  // namespace
