/*
 * Feeds scripted touches through the input system and checks what a component sees from its
 * Update. The script queues presses, moves, releases and cancels, some with a delay in frames;
 * Frame plays one engine frame and returns the line the recorder wrote. Afterwards the tests query
 * the static Input calls, which still describe that same frame, for positions, deltas and the
 * mouse buttons derived from touches.
 */
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached for a value outside the enumerators; leaving out a default label lets the compiler
    // warn about an unhandled phase.
    return "?";
}

// What a component sees in its Update: "finger:phase" per touch, in order.
class TouchRecorder : public Component {
public:
    std::vector<std::string> frames;
    // Sampled during Update, so phases are judged at the moment game code would read them. A frame
    // without touches records an empty string, which keeps one entry per frame.
    void Update() override {
        std::string line;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            line += (line.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + PhaseName(t.phase);
        }
        frames.push_back(line);
    }
};

class InputSystemTest : public TestSupport::EngineFixture {
protected:
    // SetSource takes ownership and returns a reference to the source, which script keeps for
    // queuing events.
    InputSystemTest()
        : script(engine_.GetSystem<InputSystem>().SetSource(std::make_unique<ScriptedTouchSource>())),
          recorder(Node("Recorder")->AddComponent<TouchRecorder>()) {}
    // Plays one frame and says what the recorder saw in it.
    std::string Frame() {
        Frames(1);
        return recorder->frames.back();
    }
    ScriptedTouchSource& script;
    TouchRecorder* recorder;
};

TEST_F(InputSystemTest, PhasesOfOneTouch) {
    script.Press(0, {100, 200});
    EXPECT_EQ(Frame(), "0:Began");
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0)) << "a touch that begins has not moved";

    script.Move(0, {130, 190});
    script.Move(0, {140, 180});
    // Two moves in one frame give one Moved: from (100, 200) to (140, 180) is a delta of (40,
    // -20).
    EXPECT_EQ(Frame(), "0:Moved");
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(140, 180));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(40, -20)) << "every move of the frame adds up";
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_FALSE(Input::GetMouseButtonDown());

    EXPECT_EQ(Frame(), "0:Stationary");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0));
    script.Move(0, {140, 180});
    EXPECT_EQ(Frame(), "0:Stationary") << "a move to the same place is no movement";

    // A release may carry a new position; the step from 140 to 150 becomes the delta of the Ended
    // frame.
    script.Release(0, {150, 180});
    EXPECT_EQ(Frame(), "0:Ended");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0)) << "the lifting frame keeps its last movement";
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());

    // The ended touch stays visible for one frame and then leaves the list, while the mouse
    // position outlives it.
    EXPECT_EQ(Frame(), "");
    EXPECT_FALSE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::MousePosition(), Vec2(150, 180)) << "where the finger was last seen";
}

TEST_F(InputSystemTest, AQuickTapIsNeverLost) {
    // Down and up within one frame, then the same finger down again in the next.
    script.Press(0, {10, 10});
    script.Release(0, {12, 10});
    // The last argument delays this press by one frame. It falls due while the first tap is
    // reporting Ended, so it shows up in the third frame.
    script.Press(0, {50, 50}, 1);
    EXPECT_EQ(Frame(), "0:Began");
    EXPECT_EQ(Frame(), "0:Ended");
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(12, 10));
    EXPECT_EQ(Frame(), "0:Began") << "the new press waited for the old touch to end";
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 50));
}

TEST_F(InputSystemTest, FingersKeepTheOrderTheyBeganIn) {
    // The higher id goes down first, so sorting by id would give a different order from the one
    // expected.
    script.Press(3, {10, 10});
    EXPECT_EQ(Frame(), "3:Began");
    script.Press(1, {500, 500});
    script.Move(3, {20, 10});
    EXPECT_EQ(Frame(), "3:Moved 1:Began");
    script.Release(3, {20, 10});
    EXPECT_EQ(Frame(), "3:Ended 1:Stationary");
    EXPECT_EQ(Frame(), "1:Stationary") << "the second finger is now the first touch";
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::MousePosition(), Vec2(500, 500));
}

TEST_F(InputSystemTest, CancelledTouches) {
    script.Press(0, {10, 10});
    script.Press(1, {20, 20});
    // Due one frame later, so finger 1 is still seen to begin before it is cancelled.
    script.Cancel(1, 1);
    EXPECT_EQ(Frame(), "0:Began 1:Began");
    EXPECT_EQ(Frame(), "0:Stationary 1:Canceled");
    // Losing focus cancels whatever is down; a finger still reported afterwards starts over.
    engine_.GetSystem<InputSystem>().CancelAll();
    // This move arrives in the frame that reports the cancel and does not revive the touch; the
    // next move is what begins a new one.
    script.Move(0, {15, 10});
    EXPECT_EQ(Frame(), "0:Canceled");
    EXPECT_TRUE(Input::GetMouseButtonUp());
    script.Move(0, {16, 10});
    EXPECT_EQ(Frame(), "0:Began");
}

TEST_F(InputSystemTest, ADragIsDeliveredFrameByFrame) {
    script.Drag(0, {100, 100}, {400, 100}, 3);
    std::vector<std::string> phases;
    float dragged = 0;
    // An idle script is not enough to stop on, because the last touch may still be showing. The
    // loop therefore also runs the empty frame that follows Ended.
    while (!script.Idle() || Input::TouchCount() > 0) {
        phases.push_back(Frame());
        if (Input::TouchCount() > 0) dragged += Input::GetTouch(0).deltaPosition.x;
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"0:Began", "0:Moved", "0:Moved", "0:Moved", "0:Ended", ""}));
    // Three steps of 100 pixels each: no movement is lost or counted twice between Began and
    // Ended.
    EXPECT_FLOAT_EQ(dragged, 300.0f);
}

TEST_F(InputSystemTest, NoTouchesWithoutAnInputSystemAndOutOfRange) {
    EXPECT_EQ(Frame(), "");
    // No touch is down, so index 2 yields a placeholder with finger -1 and logs an error instead
    // of reading past the list.
    const Touch none = Input::GetTouch(2);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_TRUE(ErrorMentions({"GetTouch(2)"}));

    Platform::Engine bare;  // an engine that never made an input system
    // While this engine exists the static calls must answer with zero or false and not fail for
    // lack of a system.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::MousePosition(), Vec2(0));
}

}  // namespace
