/*
 * Runs coroutines owned by components and follows them frame by frame through waits, nesting,
 * stopping and the end of their node. The routines write to logs or counters that belong to the
 * test, so these must outlive the routine. The expected frame counts rest on Frames advancing a
 * sixtieth of a second each time. Two plain tests at the end cover the engine's time values and
 * date text.
 */
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class Owner : public Component {};

class RoutineTest : public TestSupport::EngineFixture {
protected:
    Owner* MakeOwner() { return Node("owner")->AddComponent<Owner>(); }
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
    co_await Seconds(0.5f);
    log.push_back("scaled");
    co_await RealSeconds(0.5f);
    log.push_back("real");
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenFollowsFramesAndTime) {
    std::vector<std::string> log;
    Owner* o = MakeOwner();
    o->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(log.back(), "frame");
    // Set while the scaled wait is already pending, so the scale acts on each frame's time: 60
    // frames of 1/60 s at half speed give 0.5 s. The real-time wait after it ignores the scale and
    // needs 30 frames.
    engine_.Time().timeScale = 0.5f;  // 0.5 s of game time now takes a real second
    Frames(59);
    EXPECT_EQ(log.back(), "frame");
    Frames(1);
    EXPECT_EQ(log.back(), "scaled");
    Frames(29);
    EXPECT_EQ(log.back(), "scaled");
    Frames(1);
    EXPECT_EQ(log.back(), "real");
    EXPECT_EQ(engine_.RunningRoutineCount(), 0u);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await NextFrame();
    log.push_back("child done");
}
Routine Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent done");
    int checks = 0;
    // The first check makes the count 1 and fails; the check in the next frame makes it 2 and lets
    // the routine go on.
    co_await Until([&] { return ++checks >= 2; });  // checked at once, then once a frame
    log.push_back("until");
}

TEST_F(RoutineTest, AwaitedRoutineRunsFirstAndTheParentGoesOnInTheSameFrame) {
    std::vector<std::string> log;
    MakeOwner()->StartCoroutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent done"}));
    Frames(1);
    EXPECT_EQ(log.back(), "until");
}

Routine Forever(int& ticks) {
    while (true) {
        co_await NextFrame();
        ++ticks;
    }
}

// After two frames all counters are 2. Deactivating stops the first at once, the destroyed one
// gets one more frame and ends at 3, and the disabled component's routine runs all three further
// frames to 5.
TEST_F(RoutineTest, StopsWithItsNodeDeactivatedOrDestroyedButNotWithTheComponentDisabled) {
    int a = 0, b = 0, c = 0;
    Owner* oa = MakeOwner();
    Owner* ob = MakeOwner();
    Owner* oc = MakeOwner();
    oa->StartCoroutine(Forever(a));
    ob->StartCoroutine(Forever(b));
    oc->StartCoroutine(Forever(c));
    Frames(2);
    oa->Node().SetActive(false);
    Destroy(&ob->Node());
    Destroy(&ob->Node());  // twice is harmless
    oc->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3) << "a destroyed node still runs until the end of its frame";
    EXPECT_EQ(c, 5);
    oa->Node().SetActive(true);
    Frames(1);
    EXPECT_EQ(a, 2) << "a stopped routine does not come back";
}

TEST_F(RoutineTest, CannotStartOnAnInactiveNode) {
    int ticks = 0;
    Owner* o = MakeOwner();
    o->Node().SetActive(false);
    EXPECT_FALSE(o->StartCoroutine(Forever(ticks)));
    EXPECT_TRUE(ErrorMentions({"owner", "inactive"}));
}

// The id comes by reference because StartCoroutine returns it only after the routine has run to
// its first wait. Reading it before that wait would see an id not yet assigned.
Routine StopsItself(Owner& o, RoutineId& self, int& after) {
    co_await NextFrame();
    o.StopCoroutine(self);
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    int after = 0;
    RoutineId id;
    Owner* o = MakeOwner();
    id = o->StartCoroutine(StopsItself(*o, id, after));
    Frames(3);
    // The counter rises only after the second wait, so 0 shows that the routine was not resumed
    // once stopped.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine_.RunningRoutineCount(), 0u);
}

TEST(TimeTest, DeltaIsClampedAndScaledRealTimeIsNot) {
    Engine engine;
    engine.Time().timeScale = 0.5f;
    engine.Step(1.0f);
    // Scaling alone would give 0.5; the 0.05 shows that the clamp applied as well.
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(engine.Time().unscaledDeltaTime, 1.0f);
    EXPECT_EQ(engine.Time().frameCount, 1u);
}

TEST(ClockTest, DatesRoundTripAndBadTextIsNoDate) {
    const DateTime d = DateTime::FromFields(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(d.ToText(), "2024-02-29 23:59:58");
    EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:58"), d);
    // 2024 is a leap year, so two seconds after 23:59:58 on 29 February it is 1 March. The same
    // day in 2023 is among the refused texts below.
    EXPECT_EQ(d.AddSeconds(2).ToText(), "2024-03-01 00:00:00");
    for (const char* bad : {"", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01T00:00:00",
                            "garbage", "2024-01-01 24:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

}  // namespace
