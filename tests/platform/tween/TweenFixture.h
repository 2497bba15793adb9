#pragma once
// A headless engine stepped in sixteenths of a second, so tween times add up exactly.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace TweenTesting {

inline constexpr float kStep = 1.0f / 16;

class TweenFixture : public TestSupport::EngineFixture {
protected:
    // Plays `seconds` of real time in steps of kStep.
    void Play(float seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        engine_.StepFrames(frames, kStep);
    }
    double Now() { return engine_.Time().time; }
    size_t Active() { return Platform::TweenManager::Get().ActiveCount(); }
};

}  // namespace TweenTesting
