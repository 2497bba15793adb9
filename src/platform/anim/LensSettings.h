#pragma once
// What a camera sees through: its vertical field of view and its clip planes.
#include "platform/core/Reflection.h"

namespace Platform {

struct LensSettings {
    float fieldOfView = 60;      // vertical, degrees; 60 by default
    float nearClipPlane = 0.3f;  // nearest distance drawn, world units; 0.3 by default
    float farClipPlane = 1000;   // farthest distance drawn, world units; 1000 by default

    void Reflect(FieldVisitor& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
    }
    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        return {a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t,
                a.nearClipPlane + (b.nearClipPlane - a.nearClipPlane) * t,
                a.farClipPlane + (b.farClipPlane - a.farClipPlane) * t};
    }
};

// A camera's pose and lens at one moment: what a virtual camera offers and a brain shows.
struct CameraState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    LensSettings lens;
};

}  // namespace Platform
