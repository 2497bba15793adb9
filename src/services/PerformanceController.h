#pragma once
// Applies a picture quality level: the main light's shadows, the game camera's far clip
// plane, the engine's quality level and the physics precision. Lower levels trade picture
// for frame rate:
//
//                         Low     Mid     High
//   light shadows         none    hard    soft
//   far clip plane        100     150     200
//   engine quality level  1       2       3     (without the expensive changes)
//   solver iterations     3       6       6
//   contact offset        0.05    0.01    0.01
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "services/GraphicQuality.h"

namespace Platform {
class Light;
class VirtualCamera;
}  // namespace Platform

namespace Game {

class PerformanceController : public Platform::Component {
public:
    // The main light whose shadows change; default none.
    Platform::Ref<Platform::Light> light;
    // The game camera whose far clip plane changes; default none.
    Platform::Ref<Platform::VirtualCamera> mainCamera;

    void Reflect(Platform::FieldVisitor& v) override;
    // Before the quality controllers of the same scene, wherever they stand in it: they
    // announce the stored level as they wake, and that level must find this listener.
    int ExecutionOrder() const override { return -100; }
    // Listens to the quality controller for good (a destroyed listener is simply skipped).
    void Awake() override;

    // Low, Mid or High; any other value changes nothing.
    void SetQuality(GraphicQuality level);
    void LowQuality();
    void MidQuality();
    void HighQuality();
    // A device that failed the performance check drops to Low, without storing it.
    void CheckPerformance(bool isPassed);

private:
    struct Settings;
    void Apply(const Settings& settings);
};
SR_DECLARE_COMPONENT(PerformanceController);

}  // namespace Game
