/*
 * Hands hand-made SDL events to the touch source and checks the touch events that Poll gives back.
 * HandleEvent says whether it used an event and queues the result, and Poll empties that queue.
 * Positions depend on the static Screen size, set up by the fixture. A separate test covers the
 * fallback for unusable screen densities.
 */
#include "platform/input/Screen.h"
#include "platform/input/SdlDisplay.h"
#include "platform/input/SdlTouchSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Platform;

namespace {

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlTouchSourceTest : public ::testing::Test {
protected:
    // Screen is shared static state, so the destructor resets it to keep this size out of other
    // tests.
    SdlTouchSourceTest() { Screen::SetSize(1000, 2000); }
    ~SdlTouchSourceTest() override { Screen::Reset(); }
    std::vector<TouchEvent> Poll() {
        std::vector<TouchEvent> out;
        source.Poll(out);
        return out;
    }
    SdlTouchSource source;
};

TEST_F(SdlTouchSourceTest, FractionsWithYDownBecomePixelsWithYUp) {
    // SDL marks touch events it makes from the mouse with this device id.
    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.1f)));
    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.5f, 1.0f)));
    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 1.0f)));
    const auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, TouchEvent::Type::Down);
    EXPECT_EQ(events[0].fingerId, 0) << "the mouse is finger 0";
    // 0.25 * 1000 = 250 across; y is flipped, (1 - 0.1) * 2000 = 1800.
    EXPECT_EQ(events[0].position, Vec2(250, 1800));
    EXPECT_EQ(events[1].type, TouchEvent::Type::Move);
    EXPECT_EQ(events[1].position, Vec2(500, 0));
    EXPECT_EQ(events[2].type, TouchEvent::Type::Up);
    EXPECT_TRUE(Poll().empty()) << "each event is delivered once";

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // False leaves an event that is not about touches to other handlers.
    EXPECT_FALSE(source.HandleEvent(key));
}

TEST_F(SdlTouchSourceTest, DeviceFingersGetSmallStableIds) {
    // The raw ids are large and arbitrary, so fingers get the lowest free number: a takes 0, b
    // takes 1, and c takes 0 after a lifts. The unknown 1234 adds no event, which leaves five.
    const SDL_FingerID a = 0x7fff0001, b = 0x12345678, c = 99;
    source.HandleEvent(Finger(SDL_FINGERDOWN, 5, a, 0.1f, 0.1f));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 5, b, 0.2f, 0.2f));
    source.HandleEvent(Finger(SDL_FINGERMOTION, 5, a, 0.3f, 0.3f));
    source.HandleEvent(Finger(SDL_FINGERUP, 5, a, 0.3f, 0.3f));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 5, c, 0.4f, 0.4f));   // takes the freed id
    source.HandleEvent(Finger(SDL_FINGERUP, 5, 1234, 0.4f, 0.4f));  // never went down: ignored
    std::vector<int> ids;
    for (const TouchEvent& e : Poll()) ids.push_back(e.fingerId);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 0, 0, 0}));

    // Losing focus cancels every finger still down.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(source.HandleEvent(focus));
    const auto cancelled = Poll();
    ASSERT_EQ(cancelled.size(), 2u);
    EXPECT_EQ(cancelled[0].type, TouchEvent::Type::Cancel);
    // Fingers 0 and 1 are still down, and the sum accepts them in either order.
    EXPECT_EQ(cancelled[0].fingerId + cancelled[1].fingerId, 1);
}

TEST(ScreenTest, DensityFallsBackToThePhoneReference) {
    // Without a video subsystem SDL cannot tell, just like under Xvfb.
    EXPECT_EQ(SdlDisplay::ReadDpi(0), Screen::kReferenceDpi);
    // NaN needs its own case: it compares false with everything, so a plain check for zero or less
    // would let it through.
    for (float bad : {0.0f, -3.0f, NAN, INFINITY}) {
        Screen::SetDpi(bad);
        EXPECT_EQ(Screen::Dpi(), 160.0f) << bad;
    }
    Screen::SetDpi(401);
    EXPECT_EQ(Screen::Dpi(), 401.0f);
    // The density is static too, and this test has no fixture to restore it.
    Screen::Reset();
}

}  // namespace
