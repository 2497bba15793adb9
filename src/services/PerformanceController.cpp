/*
 * Turns a quality level into concrete light, camera, engine and physics settings. Levels arrive
 * through the static event subscribed to in Awake; SetQuality picks a preset, and each preset
 * hands one Settings value to Apply, which writes it out.
 */
#include "services/PerformanceController.h"

#include "platform/anim/VirtualCamera.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Light.h"
#include "platform/render/PhysicsSettings.h"
#include "platform/render/QualitySettings.h"
#include "services/GraphicQualityController.h"

namespace Game {

// The presets fill this by position, so reordering fields means reordering the values in all three
// presets.
struct PerformanceController::Settings {
    Platform::LightShadows shadows;
    float farClipPlane;
    int qualityLevel;
    int solverIterations;
    float contactOffset;
};

void PerformanceController::Reflect(Platform::FieldVisitor& v) {
    v("light", light);
    v("mainCamera", mainCamera);
}

void PerformanceController::Awake() {
    GraphicQualityController::OnGraphicQualitySet.Subscribe(this, &PerformanceController::SetQuality);
}

void PerformanceController::SetQuality(GraphicQuality level) {
    switch (level) {
        case GraphicQuality::Low:
            LowQuality();
            break;
        case GraphicQuality::Mid:
            MidQuality();
            break;
        case GraphicQuality::High:
            HighQuality();
            break;
        // The level may be a cast of a stored number, so a value such as 7 can arrive here; the
        // settings in force then stay.
        default:
            break;
    }
}

void PerformanceController::LowQuality() {
    Apply({Platform::LightShadows::None, 100, 1, 3, 0.05f});
}
void PerformanceController::MidQuality() {
    Apply({Platform::LightShadows::Hard, 150, 2, 6, 0.01f});
}
void PerformanceController::HighQuality() {
    Apply({Platform::LightShadows::Soft, 200, 3, 6, 0.01f});
}

void PerformanceController::CheckPerformance(bool isPassed) {
    // Calls the preset directly and raises no event, so the stored preference and the recorded
    // level keep the player's choice. A passed check changes nothing.
    if (!isPassed) LowQuality();
}

// A missing light or camera is reported but does not stop the rest from being applied.
void PerformanceController::Apply(const Settings& s) {
    if (auto* l = light.Get())
        l->shadows = s.shadows;
    else
        Platform::ErrorOn(*this, "has no light to set the shadows of");
    if (auto* c = mainCamera.Get())
        c->lens.farClipPlane = s.farClipPlane;
    else
        Platform::ErrorOn(*this, "has no main camera to set the far clip plane of");
    Platform::QualitySettings::SetQualityLevel(s.qualityLevel, false);
    Platform::PhysicsSettings::SetDefaultSolverIterations(s.solverIterations);
    Platform::PhysicsSettings::SetDefaultContactOffset(s.contactOffset);
}

}  // namespace Game
