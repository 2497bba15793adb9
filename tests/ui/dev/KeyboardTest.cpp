// Key presses: what the window's event pump reports is seen for one frame, by everyone.
#include "platform/core/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/input/KeyboardSystem.h"
#include "platform/input/SdlKeyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace DevTests {
namespace {

using Platform::Key;
using Platform::Keyboard;

// A repeat of 0 stands for a fresh press and a value above it for a key held down; the table
// further down passes 1 for F5 to get that case.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

TEST(KeyboardTest, APressCountsInTheNextFrameOnly) {
    Platform::Engine engine;
    // The static question is put before a KeyboardSystem exists in this engine, so it must answer
    // false without one, and the next line checks that it did not make one on the way.
    EXPECT_FALSE(Keyboard::WasPressed(Key::F2));
    EXPECT_EQ(engine.FindSystem<Platform::KeyboardSystem>(), nullptr) << "asking creates nothing";

    auto& keys = engine.GetSystem<Platform::KeyboardSystem>();
    keys.KeyDown(Key::F2);
    // Two downs before the same frame merge into one press. If they were queued one per frame, the
    // second StepFrames below would still find F2 pressed.
    keys.KeyDown(Key::F2);
    EXPECT_FALSE(Keyboard::WasPressed(Key::F2)) << "not before the frame starts";
    engine.StepFrames(1);
    EXPECT_TRUE(Keyboard::WasPressed(Key::F2));
    EXPECT_FALSE(Keyboard::WasPressed(Key::Backquote));
    engine.StepFrames(1);
    EXPECT_FALSE(Keyboard::WasPressed(Key::F2));
}

TEST(KeyboardTest, SdlKeyEventsBecomePressesByTheKeysPlace) {
    Platform::Engine engine;
    auto& keys = engine.GetSystem<Platform::KeyboardSystem>();
    struct Case {
        SDL_Event event;
        bool handled;
    };
    const Case cases[] = {
        {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F2), true},
        {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_GRAVE), true},
        {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12), true},
        {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F5, 1), false},  // held down: no new press
        {KeyEvent(SDL_KEYUP, SDL_SCANCODE_F7), false},
        {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), false},
    };
    // All six events arrive before a single frame is stepped, so the three handled ones must show
    // up together in that frame.
    for (const Case& c : cases) EXPECT_EQ(Platform::SdlKeyboard::HandleEvent(c.event, keys), c.handled);
    engine.StepFrames(1);
    EXPECT_TRUE(Keyboard::WasPressed(Key::F2));
    EXPECT_TRUE(Keyboard::WasPressed(Key::Backquote));
    EXPECT_TRUE(Keyboard::WasPressed(Key::F12));
    EXPECT_FALSE(Keyboard::WasPressed(Key::F5));
    EXPECT_FALSE(Keyboard::WasPressed(Key::F7));

    // Presses made as the window loses focus are dropped with it.
    Platform::SdlKeyboard::HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F2), keys);
    // The F2 press just above is still waiting for its frame. Losing focus must take it out of the
    // queue, or the next StepFrames would publish it.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Platform::SdlKeyboard::HandleEvent(focus, keys);
    engine.StepFrames(1);
    EXPECT_FALSE(Keyboard::WasPressed(Key::F2));
}

}  // namespace
}  // namespace DevTests
