#include "platform/anim/ParticleMotion.h"

namespace Platform {

bool ParticleMotion::PlacesKeptNow() {
    // Looked up, never made: an engine that did not ask keeps every place.
    const ParticleMotion* motion = Engine::Current().FindSystem<ParticleMotion>();
    return !motion || motion->PlacesKept();
}

}  // namespace Platform
