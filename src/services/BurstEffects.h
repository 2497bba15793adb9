#pragma once
// The bursts of sparkles and coins that pickups and gates leave behind, drawn by one shared
// particle system per effect template. A burst moves that system to its place and emits the
// template's burst there; the particles fly in world space, so bursts at many places share
// one system and one draw, and nothing is made or freed while the game runs.
//
// One per scene (the last one awake is the one used). Its `effects` are made ready when it
// wakes; another template gets its system on its first burst. Without one in the scene,
// Play() does nothing and says so by returning false, and the caller makes a copy of the
// effect as before.
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Game {

class BurstEffects : public Platform::Component {
public:
    // How many bursts of one effect may fly at once before new ones are cut short.
    static constexpr int kBurstsAtOnce = 6;

    // The effects made ready when the scene starts; none by default.
    std::vector<Platform::NodeTemplate*> effects;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    static BurstEffects* Instance() { return instance_; }
    // The effect's burst at `position` (world space); false when no scene holds bursts.
    static bool Play(const Platform::NodeTemplate& effect, Platform::Vec3 position);

    // The shared system that draws the effect's bursts, made now if there is none yet; null
    // (reported once) when the template's root has no particle system.
    Platform::ParticleSystem* SystemFor(const Platform::NodeTemplate& effect);
    void Burst(const Platform::NodeTemplate& effect, Platform::Vec3 position);

private:
    struct Shared {
        const Platform::NodeTemplate* effect = nullptr;
        Platform::Ref<Platform::ParticleSystem> system;  // null for a template without one
        int burstCount = 0;
    };
    Shared& Prepare(const Platform::NodeTemplate& effect);

    std::vector<Shared> shared_;
    static inline BurstEffects* instance_ = nullptr;
};
SR_DECLARE_COMPONENT(BurstEffects);

}  // namespace Game
