#pragma once
// The scene's light beyond the sun: the sky and ground ambient, and the haze that hides the
// far clip plane. One set per engine (RenderSystem::Settings()).
#include "platform/core/Math.h"

namespace Platform {

struct RenderSettings {
    ColorRGBA ambientSkyColor{0.72f, 0.76f, 0.95f, 1};     // light from above in the shade
    ColorRGBA ambientGroundColor{0.80f, 0.70f, 0.78f, 1};  // light bounced from below
    float ambientIntensity = 0.55f;                        // how bright the shade is, 0..1
    bool fog = true;                 // fade into the horizon colour towards the far plane
    float fogStartFraction = 0.55f;  // where the fade begins, as a fraction of the far plane
};

}  // namespace Platform
