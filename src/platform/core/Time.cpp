#include "platform/core/Time.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace Platform {

void TimeState::Advance(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    unscaledDeltaTime = realDelta;
    deltaTime = std::min(realDelta, maxDeltaTime) * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;
}

float Time::DeltaTime() {
    return Engine::Current().Time().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().Time().unscaledDeltaTime;
}
double Time::Now() {
    return Engine::Current().Time().time;
}
double Time::UnscaledNow() {
    return Engine::Current().Time().unscaledTime;
}
float Time::TimeScale() {
    return Engine::Current().Time().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().Time().timeScale = std::max(scale, 0.0f);
}
uint64_t Time::FrameCount() {
    return Engine::Current().Time().frameCount;
}
int Time::TargetFrameRate() {
    return Engine::Current().Time().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Current().Time().targetFrameRate = fps;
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
