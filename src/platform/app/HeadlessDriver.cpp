/*
 * Drives the engine with a constant step, so the time passed to it does not depend on the
 * machine's speed. Run either times a set number of steps and prints percentiles, or loops until a
 * quit request or the frame limit. The plain loop first switches the systems to their
 * nothing-drawn mode; the benchmark does not.
 */
#include "platform/app/HeadlessDriver.h"

#include "platform/anim/ParticleMotion.h"
#include "platform/anim/VirtualCameraRegistry.h"
#include "platform/app/Application.h"
#include "platform/app/FrameTimes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

#include <chrono>
#include <cstdio>

namespace Platform {

void HeadlessDriver::SetNothingDrawn(Engine& engine) {
    if (auto* ui = engine.FindSystem<UiSystem>()) ui->SetLayoutOnDemand(true);
    engine.GetSystem<ParticleMotion>().SetPlacesKept(false);
    engine.GetSystem<VirtualCameraRegistry>().SetTracking(false);
}

int HeadlessDriver::Run(Engine& engine, const DriverOptions& o) {
    Application::Reset();
    if (o.benchFrames > 0) {
        FrameTimes times(static_cast<size_t>(o.benchFrames));
        // Quit requests are not looked at here, so the percentiles cover exactly benchFrames
        // samples.
        for (int i = 0; i < o.benchFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step(kFrameDelta);
            times.Add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::printf("bench: %d headless frames (nothing drawn)\nframe      p50 %.3f ms  p99 %.3f ms\n",
                    o.benchFrames, times.Percentile(50), times.Percentile(99));
        std::fflush(stdout);
        return 0;
    }
    SetNothingDrawn(engine);
    bool warned = false;
    for (int frame = 0; o.maxFrames <= 0 || frame < o.maxFrames; ++frame) {
        engine.Step(kFrameDelta);
        // The request is taken first in the condition, so later ones are still consumed after the
        // single warning.
        if (Application::TakeScreenshotRequest() && !warned) {
            Log::Warning("headless: nothing is drawn, so no screenshot is written");
            warned = true;
        }
        if (Application::IsQuitRequested()) break;
    }
    return 0;
}

}  // namespace Platform
