// When tweens end: zero lengths, kills, destroyed nodes and callbacks that change tweens.
#include "TweenFixture.h"

#include "platform/core/SceneNode.h"

#include <string>
#include <vector>

using namespace Platform;
using TweenTesting::kStep;
using TweenTesting::TweenFixture;

namespace {

class TweenLifetimeTest : public TweenFixture {};

// A zero length still goes through the update loop, so a caller can finish attaching callbacks
// before anything runs.
TEST_F(TweenLifetimeTest, ZeroLengthsCompleteOnTheNextUpdateNeverInsideTheCall) {
    SceneNode* target = Node("target");
    int scaled = 0, called = 0;
    Tweens::Scale(target, 2, 0).OnComplete([&] { ++scaled; });
    DelayedCall(0, [&] { ++called; });
    // Checked before any frame is played: neither the new scale nor a callback may show up inside
    // the creating call.
    EXPECT_EQ(target->LocalScale(), Vec3(1));
    EXPECT_EQ(scaled + called, 0);
    Play(kStep);
    EXPECT_EQ(target->LocalScale(), Vec3(2));
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(called, 1);

    // Made by a callback, it waits for the following update.
    std::vector<uint64_t> frames;
    // The outer call runs in the first of the two frames and the inner one in the second, so the
    // recorded frame numbers differ by exactly one.
    DelayedCall(0, [&] {
        frames.push_back(engine_.Time().frameCount);
        DelayedCall(0, [&] { frames.push_back(engine_.Time().frameCount); });
    });
    Play(2 * kStep);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

// The parameter is the flag handed to KillAll; Bool() below runs the test once with false and once
// with true.
class KillAllTest : public TweenLifetimeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KillAllTest, StopsTweensSequencesAndCallsAndCompletesOnlyWhenAsked) {
    const bool complete = GetParam();
    SceneNode* node = Node("row");
    float value = 0;
    std::vector<std::string> done;
    Tween tween = Tweens::FromTo([&](float v) { value = v; }, 0, 1, 1).SetEase(Ease::Linear).OnComplete([&] {
        done.push_back("tween");
    });
    TweenSequence sequence = Tweens::Sequence()
                                 .Append(Tweens::LocalMoveX(node, 4, 1).SetEase(Ease::Linear))
                                 .AppendCallback([&] { done.push_back("sequence callback"); })
                                 .OnComplete([&] { done.push_back("sequence"); });
    DelayedCall call(2, [&] { done.push_back("call"); });
    // Four steps of 1/16 take the one-second linear tweens a quarter of the way: value is 0.25 and
    // x is 4 * 0.25 = 1.
    Play(0.25f);

    Tweens::KillAll(complete);
    if (complete) {
        // Completion follows the order in which the three were made, and a sequence still runs its
        // pending inner callback before its own OnComplete.
        EXPECT_EQ(done, (std::vector<std::string>{"tween", "sequence callback", "sequence", "call"}));
        EXPECT_EQ(value, 1);
        EXPECT_EQ(node->LocalPosition().x, 4);
    } else {
        EXPECT_TRUE(done.empty());
        EXPECT_FLOAT_EQ(value, 0.25f);
        EXPECT_FLOAT_EQ(node->LocalPosition().x, 1);
    }
    EXPECT_FALSE(tween.IsActive() || sequence.IsActive() || call.IsActive());
    EXPECT_EQ(Active(), 0u);
    const size_t callbacks = done.size();
    // Three seconds outlast even the two-second call, so anything that survived the kill would add
    // to done here.
    Play(3);
    EXPECT_EQ(done.size(), callbacks);
}

INSTANTIATE_TEST_SUITE_P(CompleteOrNot, KillAllTest, ::testing::Bool());

TEST_F(TweenLifetimeTest, KillingANodesTweensSparesTheOthers) {
    SceneNode* button = Node("button");
    SceneNode* other = Node("other");
    float linked = 0;
    int buttonDone = 0;
    Tweens::Scale(button, 0.8f, 1).OnComplete([&] { ++buttonDone; });
    // This tween writes to a variable and has no node of its own; the link is what lets
    // Kill(button) find it.
    Tweens::FromTo([&](float v) { linked = v; }, 0, 1, 1).SetLink(button);
    Tween otherMove = Tweens::LocalMoveX(other, 1, 1);
    // One sequence drives both nodes, so killing by node has to take out a single child and leave
    // the rest running.
    TweenSequence both = Tweens::Sequence()
                             .Append(Tweens::LocalMoveY(button, 3, 1))
                             .Join(Tweens::LocalMoveY(other, 3, 1).SetEase(Ease::Linear));
    Play(0.5f);

    Tweens::Kill(button, true);
    EXPECT_EQ(button->LocalScale(), Vec3(0.8f));  // completed...
    EXPECT_EQ(buttonDone, 1);                     // ...with its callback
    EXPECT_FLOAT_EQ(linked, 1);
    EXPECT_EQ(button->LocalPosition().y, 3);
    Play(0.25f);
    EXPECT_TRUE(otherMove.IsActive());
    EXPECT_TRUE(both.IsActive());
    // 0.5 s and 0.25 s of a one-second linear move to 3 give 3 * 0.75 = 2.25.
    EXPECT_FLOAT_EQ(other->LocalPosition().y, 2.25f);  // the sequence runs on with the other node

    // Without the complete flag the node stays where it is, so y is still 2.25 after another
    // second that would have taken it to 3.
    Tweens::Kill(other);
    EXPECT_FALSE(otherMove.IsActive());
    Play(1);
    EXPECT_FLOAT_EQ(other->LocalPosition().y, 2.25f);
    EXPECT_EQ(buttonDone, 1);
    EXPECT_EQ(button->LocalPosition().y, 3);
}

TEST_F(TweenLifetimeTest, ADestroyedNodesTweensStopAndTheirCallbacksNeverRun) {
    SceneNode* attachment = Node("attachment");
    SceneNode* stays = Node("stays");
    int updates = 0, completions = 0;
    // The handle is taken by value; callbacks set through the copy still belong to the same tween.
    auto count = [&](Tween t) { t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; }); };
    count(Tweens::LocalMove(attachment, {0, 2.5f, 0}, 2));
    count(Tweens::FromTo([](float) {}, 0, 1, 2).SetLink(attachment));
    // The sequence moves a node that survives, so it can be stopped only through its link to the
    // destroyed one.
    count(Tweens::Sequence().Append(Tweens::Scale(stays, 2, 1)).SetLink(attachment));
    int calls = 0;
    DelayedCall(1, [&] { ++calls; }).SetLink(attachment);
    // A node tween inside a sequence of another node goes; the rest of the sequence plays.
    int afterwards = 0;
    // This sequence has no link, so losing the node costs it just the first child. Its callback
    // must still run, once, and the sequence must then end by itself.
    TweenSequence other = Tweens::Sequence()
                              .Append(Tweens::LocalMoveX(attachment, 5, 1).OnComplete([&] { ++completions; }))
                              .AppendCallback([&] { ++afterwards; });
    Play(0.5f);
    const int updatesBefore = updates;
    // Shows that the update callbacks do fire; otherwise the unchanged count further down would
    // prove nothing.
    EXPECT_GT(updatesBefore, 0);

    engine_.DestroyImmediate(*attachment);
    // Longer than the two-second tweens and the one-second call, so whatever was still alive would
    // have completed by now.
    Play(3);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(afterwards, 1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenLifetimeTest, ANodeDestroyedAtTheEndOfTheFrameStopsItsTweensFromTheNext) {
    SceneNode* node = Node("coin");
    int updates = 0, completions = 0;
    Tweens::LocalMove(node, {1, 0, 0}, 0.25f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Play(kStep);
    Destroy(node);
    Play(kStep);  // the node lives to the end of this frame, so the tween takes its step
    // Taken after the frame in which the node dies, since that frame's step still counts. Two of
    // the tween's four steps have been played, so a surviving tween would go on to complete in the
    // next second.
    const int updatesAtDestroy = updates;
    Play(1);
    EXPECT_EQ(updates, updatesAtDestroy);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetimeTest, TweensMayKillOrCompleteThemselvesFromTheirCallbacks) {
    float killed = 0, completed = 0;
    int killedDone = 0, completedDone = 0, completedUpdates = 0;
    // The handle is declared before it is assigned because its own callback captures it by
    // reference.
    Tween a;
    a = Tweens::FromTo([&](float v) { killed = v; }, 0, 1, 1).SetEase(Ease::Linear);
    a.OnUpdate([&] {
         // Reached at the fourth step, 4/16. A plain Kill keeps the value there and skips
         // OnComplete.
         if (killed >= 0.25f) a.Kill();
     }).OnComplete([&] { ++killedDone; });
    Tween b;
    b = Tweens::FromTo([&](float v) { completed = v; }, 0, 1, 1);
    b.OnUpdate([&] {
         ++completedUpdates;
         // The jump to the end counts as one more update. Asking again, from that update or from
         // the next line, must neither update nor complete a second time.
         b.Complete();
         b.Complete();
     }).OnComplete([&] { ++completedDone; });
    Play(2);
    EXPECT_FLOAT_EQ(killed, 0.25f);
    EXPECT_EQ(killedDone, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedDone, 1);
    EXPECT_EQ(completedUpdates, 2);  // its first step, then the jump to the end
}

TEST_F(TweenLifetimeTest, CallbacksMayMakeKillAndCompleteOtherTweens) {
    std::vector<std::string> log;
    float running = 0;
    Tween victim =
        Tweens::FromTo([&](float v) { running = v; }, 0, 1, 4).OnComplete([&] { log.push_back("victim"); });
    Tween finisher;
    Tweens::FromTo([](float) {}, 0, 1, 0.5f).OnComplete([&] {
        log.push_back("first");
        // The victim would run for four seconds, so its absence from the log shows that the later
        // KillAll(true) does not complete a tween already killed.
        victim.Kill();
        // Made inside a callback with zero length, it waits for the next update, which is why the
        // log holds just "first" until one more step is played.
        finisher = Tweens::FromTo([](float) {}, 0, 1, 0).OnComplete([&] {
            log.push_back("made");
            Tweens::KillAll(true);
        });
        Tweens::FromTo([](float) {}, 0, 1, 1).OnComplete([&] { log.push_back("other"); });
    });
    Play(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    Play(kStep);
    // KillAll(true) from inside a completion completes the rest once, itself included.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "made", "other"}));
    Play(2);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenLifetimeTest, ACallbackCanReplaceItselfWhileItRuns) {
    std::vector<std::string> log;
    Tween t = Tweens::FromTo([](float) {}, 0, 1, 1);
    const std::string first = "first";
    // The string is captured by value and so lives inside the callback. Replacing the callback
    // must not destroy it before the call returns, or the second push would read a dead string.
    t.OnUpdate([&log, t, first] {
        log.push_back(first);
        t.OnUpdate([&log] { log.push_back("second"); });
        log.push_back(first);  // still the first callback's own state
    });
    Play(2 * kStep);
    // The first step logs "first" twice and the replacement takes over from the second step.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(TweenLifetimeTest, AStoppedTweenFreesItsPlaceAtTheNextStepThoughNoneIsMade) {
    float steady = 0, v = 0;
    // Runs through the whole test in a place of its own, and is the one tween still counted at the
    // end.
    Tweens::FromTo([&](float x) { steady = x; }, 0, 1, 100);
    struct Case {
        const char* how;
        void (*stop)(Tween&);
    };
    const Case cases[] = {
        {"killed", [](Tween& t) { t.Kill(); }},
        {"completed", [](Tween& t) { t.Kill(true); }},
        {"ended", [](Tween&) {}},
    };
    for (const Case& c : cases) {
        Tween ending = Tweens::FromTo([&](float x) { v = x; }, 0, 1, kStep);
        Play(kStep);
        c.stop(ending);
        // Steps with nothing new made: the stopped one must still be let go.
        Play(2 * kStep);
        Tween next = Tweens::FromTo([&](float x) { v = x; }, 0, 1, 1);
        // An equal index means the new tween was given the stopped one's place, so that place had
        // been released by steps alone.
        EXPECT_EQ(next.Handle().index, ending.Handle().index) << c.how;
        next.Kill();
        // Lets go of next as well, so that each case starts with the same places free.
        Play(kStep);
    }
    EXPECT_EQ(Active(), 1u);
}

TEST_F(TweenLifetimeTest, AHandleToAFinishedTweenIsInert) {
    float a = 0, b = 0;
    Tween old = Tweens::FromTo([&](float v) { a = v; }, 0, 1, kStep);
    Play(kStep);
    EXPECT_FALSE(old.IsActive());
    // IsSet tells that the handle was once given a tween, and stays true after that tween is over;
    // IsActive asks about the tween itself.
    EXPECT_TRUE(old.IsSet());
    // A new tween may take the finished one's place; the old handle must not reach it.
    Play(kStep);
    Tween fresh = Tweens::FromTo([&](float v) { b = v; }, 0, 1, 1).SetEase(Ease::Linear);
    // If any of these got through to fresh, the pause or the five-second delay would keep b below
    // 0.5, and Kill(true) would push it straight to 1.
    old.Pause();
    old.Kill(true);
    old.SetLoops(-1).SetDelay(5).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsPlaying());
    Play(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // A handle that never had a tween can be asked as well, and is simply not active.
    EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
