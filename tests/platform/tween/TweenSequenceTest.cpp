// Sequences: placing steps on a timeline, callbacks, loops and what a sequence refuses.
#include "TweenFixture.h"

#include "platform/core/SceneNode.h"

#include <map>
#include <string>

using namespace Platform;
using TweenTesting::kStep;
using TweenTesting::TweenFixture;

namespace {

class TweenSequenceTest : public TweenFixture {
protected:
    // Records when each named moment happened, in seconds of game time.
    std::function<void()> Mark(const std::string& name) {
        // The clock is read when the returned function runs, not when Mark is called. A second run
        // under the same name overwrites the first time.
        return [this, name] { moments[name] = Now(); };
    }
    std::map<std::string, double> moments;
};

// The first move fills 0 to 0.5 s and the joined tween starts with it, ending at 0.25. The
// interval runs to 1.0, where the callback fires, and the second move ends at 1.5. The inserted
// callback sits at an absolute 0.25 s and pushes nothing back.
TEST_F(TweenSequenceTest, JoinsIntervalsAndCallbacksHappenOnTheTimeline) {
    SceneNode* row = Node("row");
    Tweens::Sequence()
        .Append(Tweens::LocalMoveX(row, 4, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("move done")))
        .Join(Tweens::FromTo([](float) {}, 0, 1, 0.25f).OnComplete(Mark("joined done")))
        .AppendInterval(0.5f)
        .AppendCallback([&] {
            row->SetLocalPosition({10, 0, 0});  // the row jumps to its new slot
            // Mark only builds a function, so the second pair of brackets is what records the
            // time.
            Mark("callback")();
        })
        .Append(Tweens::LocalMoveX(row, 12, 0.5f).SetEase(Ease::Linear).OnStart(Mark("second move starts")))
        .InsertCallback(0.25f, Mark("inserted"))
        .OnComplete(Mark("sequence done"));

    // 1.25 s is half way through the second move: 10 towards 12 gives 11, while a start value read
    // at creation (0) would give 6.
    Play(1.25f);
    // The second move starts from where the callback put the row, not from where it was made.
    EXPECT_FLOAT_EQ(row->LocalPosition().x, 11);
    Play(0.5f);
    const std::map<std::string, double> expected{
        {"joined done", 0.25}, {"inserted", 0.25},          {"move done", 0.5},
        {"callback", 1.0},     {"second move starts", 1.0}, {"sequence done", 1.5},
    };
    // Comparing whole maps also catches a callback that never ran.
    EXPECT_EQ(moments, expected);
    EXPECT_EQ(row->LocalPosition().x, 12);
}

TEST_F(TweenSequenceTest, LoopedSequencesRestartFromTheirStartOrPlayBack) {
    struct Case {
        const char* name;
        LoopType type;
        // x at 0.375, 0.875, 1.125 (the second pass), 1.625 and 2.125 s (after the end)
        float x[5];
        int callbacks;
    };
    // One pass lasts 1 s, with the move between 0.25 and 0.75. At 1.625 s the second pass is 0.625
    // in: restarting gives 0.375 / 0.5 * 4 = 3, while playing back stands at 1 - 0.625 = 0.375 and
    // gives 1. The callback at the turning point is not run again by the backward pass.
    const Case cases[] = {
        {"restart", LoopType::Restart, {1, 4, 0, 3, 4}, 2},
        {"back and forth", LoopType::Yoyo, {1, 4, 4, 1, 0}, 1},
    };
    const float waits[] = {0.375f, 0.5f, 0.25f, 0.5f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode* coin = Node("coin");
        int callbacks = 0;
        int completions = 0;
        Tweens::Sequence()
            .AppendInterval(0.25f)
            .Append(Tweens::LocalMoveX(coin, 4, 0.5f).SetEase(Ease::Linear))
            .AppendInterval(0.25f)
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        for (int i = 0; i < 5; ++i) {
            Play(waits[i]);
            EXPECT_FLOAT_EQ(coin->LocalPosition().x, c.x[i]) << "sample " << i;
        }
        EXPECT_EQ(callbacks, c.callbacks);
        // Completion belongs to the sequence as a whole, not to each pass.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenSequenceTest, AKilledStepIsSkippedAndTheRestPlays) {
    SceneNode* a = Node("a");
    SceneNode* b = Node("b");
    // This handle still controls the tween after the sequence has taken it, which is how the step
    // is killed below.
    Tween first = Tweens::LocalMoveX(a, 1, 0.5f);
    int afterwards = 0;
    TweenSequence s =
        Tweens::Sequence().Append(first).Append(Tweens::LocalMoveX(b, 1, 0.5f)).AppendCallback([&] {
            ++afterwards;
        });
    Play(0.25f);
    first.Kill();
    // The default ease is in force, so the stopping place is read here, not worked out.
    const float stoppedAt = a->LocalPosition().x;
    Play(1);
    EXPECT_EQ(a->LocalPosition().x, stoppedAt);
    EXPECT_EQ(b->LocalPosition().x, 1);
    EXPECT_EQ(afterwards, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, CompletingRunsTheRestAtOnce) {
    SceneNode* coin = Node("coin");
    std::vector<std::string> log;
    TweenSequence s = Tweens::Sequence()
                          .AppendInterval(0.5f)
                          .Append(Tweens::LocalMove(coin, {0, 3, 0}, 1))
                          .Join(Tweens::Scale(coin, 0.2f, 1).OnComplete([&] { log.push_back("shrunk"); }))
                          .AppendCallback([&] { log.push_back("landed"); })
                          .SetDelay(1)
                          .OnComplete([&] { log.push_back("done"); });
    Play(kStep);
    // Nothing plays after this call, so the delay, the interval and both steps must be run through
    // inside it. The step's own completion comes before the callback placed at its end, and the
    // sequence's comes last.
    s.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"shrunk", "landed", "done"}));
    EXPECT_EQ(coin->LocalPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(coin->LocalScale(), Vec3(0.2f));
}

TEST_F(TweenSequenceTest, AnEmptySequenceCompletesOnTheNextUpdate) {
    int done = 0;
    Tweens::Sequence().OnComplete([&] { ++done; });
    // Completing at once would be too early, as OnComplete is only attached after Sequence() has
    // returned.
    EXPECT_EQ(done, 0);
    Play(kStep);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenSequenceTest, RefusesStepsItCannotPlace) {
    SceneNode* n = Node("n");
    Tween started = Tweens::LocalMoveX(n, 1, 1);
    Tween forever = Tweens::LocalMoveY(n, 1, 1).SetLoops(-1);
    TweenSequence s = Tweens::Sequence().Append(forever);
    Play(kStep);
    EXPECT_TRUE(ErrorMentions({"Append", "for ever"}));
    // Here it is the sequence that has started, while the scale tween is new. The Join below is
    // the reverse case: a new sequence and a tween that has already been playing.
    s.Append(Tweens::Scale(n, 2, 1));
    EXPECT_TRUE(ErrorMentions({"Append", "already started"}));
    Tweens::Sequence().Join(started);
    EXPECT_TRUE(ErrorMentions({"Join", "already started"}));
    Tweens::Sequence().Append(Tweens::Sequence());
    EXPECT_TRUE(ErrorMentions({"Append", "only tweens"}));
    Play(1);
    EXPECT_FALSE(s.IsActive());           // the endless step played once
    EXPECT_EQ(n->LocalScale(), Vec3(2));  // the refused scale stayed a tween of its own
}

}  // namespace
