#pragma once
// Plays the game with no window and no sound, in fixed 1/60 s frames (tests, the
// autoplayer, asset validation). Nothing is drawn, so there is no screenshot to take.
#include "platform/app/DriverOptions.h"

namespace Platform {

class Engine;

class HeadlessDriver {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    // Steps until Application::Quit() or options.maxFrames; the exit code for main().
    // With options.benchFrames it times that many frames of the engine and exits.
    static int Run(Engine& engine, const DriverOptions& options);
    // Tells the engine's systems that nothing is drawn, so they skip what only drawing
    // needs (the UI waits to be laid out until something reads it, particles are not
    // moved, cameras do not track). Run does it; a caller with its own loop of steps calls
    // it first.
    static void SetNothingDrawn(Engine& engine);
};

}  // namespace Platform
