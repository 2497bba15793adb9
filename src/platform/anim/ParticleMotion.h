#pragma once
// Whether particles' places are kept up to date. They are read only when drawn, so where
// nothing draws (headless play) the particle systems may leave them where they are: the
// count, ages and lifetimes of every particle, the emission and the random draws stay
// exactly what they would be, so nothing the game reads changes. On by default; an engine
// that never draws turns it off once, before play.
#include "platform/core/Engine.h"

namespace Platform {

class ParticleMotion : public EngineSystem {
public:
    // Off: particles age and die on time but are neither placed in the world nor moved,
    // so a picture of them would be wrong; only for an engine that draws nothing.
    void SetPlacesKept(bool kept) { placesKept_ = kept; }
    bool PlacesKept() const { return placesKept_; }

    // True unless the current engine was told no one draws its particles.
    static bool PlacesKeptNow();

private:
    bool placesKept_ = true;
};

}  // namespace Platform
