#pragma once
// The sun: a directional light shining along its node's forward axis, with shadows off,
// hard or soft.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

namespace Platform {

enum class LightType : int32_t { Directional };
enum class LightShadows : int32_t { None, Hard, Soft };

class Light : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The direction the light travels, in world space.
    Vec3 Direction() const;

    LightType type = LightType::Directional;    // only directional lights are drawn
    ColorRGBA color{1.0f, 0.97f, 0.92f, 1};     // a warm white by default
    float intensity = 1.0f;                     // 1 by default
    LightShadows shadows = LightShadows::Soft;  // soft by default
    float shadowStrength = 0.55f;    // 0 shadows show nothing, 1 only ambient light; 0.55 by default
    float shadowBias = 0.002f;       // depth offset against self-shadowing stripes; 0.002 by default
    float shadowNormalBias = 0.03f;  // offset along the surface normal, world units; 0.03 by default
};
SR_DECLARE_COMPONENT(Light);

}  // namespace Platform

SR_ENUM(Platform::LightType, Directional);
SR_ENUM(Platform::LightShadows, None, Hard, Soft);
