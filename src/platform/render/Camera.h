#pragma once
// What the player sees through: a perspective lens at its node, looking along the node's
// forward axis (left-handed: x right, y up, z into the screen), and what fills the
// background (a sky gradient by default). The enabled camera with the highest depth draws.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

namespace Platform {

enum class CameraClearFlags : int32_t { Sky, SolidColor, DepthOnly };

class Camera : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera that draws; null if none.
    static Camera* main();

    float fieldOfView = 60;      // vertical, degrees; 60 by default
    float nearClipPlane = 0.3f;  // world units; 0.3 by default
    float farClipPlane = 1000;   // nothing beyond is drawn, world units; 1000 by default
    float depth = 0;             // the highest depth among enabled cameras draws; 0 by default
    CameraClearFlags clearFlags = CameraClearFlags::Sky;  // what fills the background; the sky by default
    ColorRGBA backgroundColor{0.55f, 0.78f, 0.98f, 1};    // with SolidColor; a light blue by default
    ColorRGBA skyTopColor{0.42f, 0.72f, 1.0f, 1};         // the sky straight up; a bright blue by default
    ColorRGBA skyBottomColor{1.0f, 0.86f, 0.90f, 1};      // the horizon and the haze; a soft pink by default

    // Width over height of the screen it draws to.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // x, y in 0..1 from the lower left; z the distance in front of the camera.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // x, y in pixels from the lower left; z the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point at viewport (x, y) and distance z in front of the camera.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
};
SR_DECLARE_COMPONENT(Camera);

}  // namespace Platform

SR_ENUM(Platform::CameraClearFlags, Sky, SolidColor, DepthOnly);
