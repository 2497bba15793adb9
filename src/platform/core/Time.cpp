/*
 * Advances the frame clock and hands its readings to routines through the engine, while the static
 * setters write to the current TimeState.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>

namespace Platform {

void TimeState::Advance(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    unscaledDeltaTime = realDelta;
    // Clamped before scaling: with the default 0.1 limit and a scale of 2, a 0.5 s frame adds 0.2
    // to time but 0.5 to unscaledTime.
    deltaTime = std::min(realDelta, maxDeltaTime) * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;
}

void Time::NoEngine() {
    // Reports and stops the way the engine does when none exists.
    Engine::Current();
    std::abort();
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.0f);
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

namespace RoutineDetail {
uint64_t FrameCount() {
    return Engine::Current().Time().frameCount;
}
double ScaledTime() {
    return Engine::Current().Time().time;
}
double RealTime() {
    return Engine::Current().Time().unscaledTime;
}
}  // namespace RoutineDetail

}  // namespace Platform
