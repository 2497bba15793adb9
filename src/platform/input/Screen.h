#pragma once
// The screen the game draws on: size in pixels and pixel density. The desktop and phone
// drivers fill it from the window (SdlDisplay); headless runs keep a portrait default.
namespace Platform {

class Screen {
public:
    // The density phones are designed against, and what we assume when a platform cannot tell.
    static constexpr float kReferenceDpi = 160.0f;

    static int Width();
    static int Height();
    static float Dpi();

    // Sizes below 1 pixel become 1.
    static void SetSize(int width, int height);
    // A density of 0, below 0 or not a number becomes kReferenceDpi.
    static void SetDpi(float dpi);
    // Back to the headless default: 1080 x 1920 at 160 dpi.
    static void Reset();
};

}  // namespace Platform
