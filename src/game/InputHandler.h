#pragma once
// Turns the first finger on the screen into this frame's drag, in pixels and in inches, so
// steering feels the same on every screen. All state is static: the shoe reads it without
// a reference. One handler lives in the game scene; it runs before the other components so
// their updates see this frame's drag.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace RunnerTools::Scripts {

class InputHandler : public Platform::Component {
public:
    // The density we steer with when the platform cannot tell (the phone reference density).
    static constexpr float kFallbackDpi = 160.0f;

    // The screen's pixel density, read when the handler is created.
    static float ScreenDPI() { return screenDPI_; }
    // This frame's drag of the first finger, in pixels.
    static Platform::Vec2 DeltaMousePosition() { return deltaMousePosition_; }
    // The same in inches.
    static Platform::Vec2 DeltaMouseInchesPosition() { return deltaMousePosition_ / screenDPI_; }
    // The scene's main camera when the handler was created, unless replaced.
    static Platform::Camera* GameCamera() { return gameCamera_.Get(); }
    static void SetGameCamera(Platform::Camera* camera) { gameCamera_ = camera; }

    // The first touch only: it has just begun / is down / has just ended or been cancelled.
    static bool GetMouseButtonDown();
    static bool GetMouseButton();
    static bool GetMouseButtonUp();
    // The first touch's screen position (z = 0) while any of the three holds; else zero.
    static Platform::Vec3 GetMousePosition();

    // The platform's density now (the fallback when it reports none).
    float GetScreenDPI() const;

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline float screenDPI_ = kFallbackDpi;
    static inline Platform::Vec2 deltaMousePosition_{0, 0};
    static inline Platform::Ref<Platform::Camera> gameCamera_;
    static inline Platform::Vec3 _firstMousePosition{0, 0, 0};
    static inline Platform::Vec3 _lastMousePosition{0, 0, 0};
    static inline int _fingerId = -1;  // the finger the last position belongs to
};
SR_DECLARE_COMPONENT(InputHandler);

}  // namespace RunnerTools::Scripts
