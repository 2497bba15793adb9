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

// Static access to the current engine's time, as game code reads it. The reads are inline:
// every animated thing asks for the frame's delta every frame.
struct Time {
    static float DeltaTime() { return State().deltaTime; }
    static float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
    static double Now() { return State().time; }                  // scaled time since start
    static double UnscaledNow() { return State().unscaledTime; }  // real time since start
    static float TimeScale() { return State().timeScale; }
    static void SetTimeScale(float scale);
    static uint64_t FrameCount() { return State().frameCount; }
    static int TargetFrameRate() { return State().targetFrameRate; }
    static void SetTargetFrameRate(int fps);

private:
    friend class Engine;
    static TimeState& State() {
        if (!current_) NoEngine();
        return *current_;
    }
    [[noreturn]] static void NoEngine();
    static inline TimeState* current_ = nullptr;  // the current engine's, set by the engine
};

}  // namespace Platform
