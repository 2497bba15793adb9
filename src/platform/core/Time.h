#pragma once
// Frame time. Scaled time stops while the game is paused or the time scale is 0; real
// (unscaled) time keeps running.
#include <cstdint>

namespace Platform {

struct TimeState {
    float deltaTime = 0;          // scaled, from a real delta clamped to maxDeltaTime
    float unscaledDeltaTime = 0;  // real, not clamped (the window clamps the first frame after a pause)
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    float timeScale = 1;
    float maxDeltaTime = 0.1f;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    float fixedDeltaTime = 0.02f;

    void Advance(float realDelta);
};

// Static access to the current engine's time, as game code reads it.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Now();          // scaled time since start
    static double UnscaledNow();  // real time since start
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace Platform
