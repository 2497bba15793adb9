/*
 * Draws effect bursts through one reused particle system per template. Awake, SystemFor and Burst
 * go through Prepare, which looks a template up in shared_ and builds its system on the first
 * request. Play forwards to the instance that woke last, and Burst moves the system before
 * emitting, so new particles start at the new place.
 */
#include "services/BurstEffects.h"

#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

#include <algorithm>

namespace Game {

using Platform::ParticleSystem;

void BurstEffects::Reflect(Platform::FieldVisitor& v) {
    v("effects", effects);
}

void BurstEffects::Awake() {
    instance_ = this;
    shared_.reserve(effects.size() + 4);
    for (const Platform::NodeTemplate* effect : effects)
        if (effect) Prepare(*effect);
}

void BurstEffects::OnDestroy() {
    // An older instance destroyed after a newer one woke must not clear the newer one's
    // registration.
    if (instance_ == this) instance_ = nullptr;
}

bool BurstEffects::Play(const Platform::NodeTemplate& effect, Platform::Vec3 position) {
    if (!instance_) return false;
    instance_->Burst(effect, position);
    return true;
}

ParticleSystem* BurstEffects::SystemFor(const Platform::NodeTemplate& effect) {
    return Prepare(effect).system.Get();
}

void BurstEffects::Burst(const Platform::NodeTemplate& effect, Platform::Vec3 position) {
    const Shared& shared = Prepare(effect);
    ParticleSystem* system = shared.system.Get();
    if (!system) return;
    system->Node().SetPosition(position);
    system->Emit(shared.burstCount);
}

// Templates are matched by address. The returned reference points into shared_, so a later Prepare
// that grows the vector can invalidate it; use it at once.
BurstEffects::Shared& BurstEffects::Prepare(const Platform::NodeTemplate& effect) {
    const auto known =
        std::find_if(shared_.begin(), shared_.end(), [&](const Shared& s) { return s.effect == &effect; });
    if (known != shared_.end()) return *known;

    // The entry is added before the copy is checked, so a template without a system is found next
    // time and not instantiated or reported again.
    Shared& shared = shared_.emplace_back();
    shared.effect = &effect;
    Platform::SceneNode* copy = Platform::Instantiate(effect, &Node());
    ParticleSystem* system = copy ? copy->GetComponent<ParticleSystem>() : nullptr;
    if (!system) {
        Platform::ErrorOn(*this, "the effect '" + (copy ? copy->Name() : std::string("?")) +
                                     "' has no particle system at its root; its bursts are not shown");
        if (copy) Platform::Destroy(copy);
        return shared;
    }
    // The template's own timing becomes one burst on request: what its cycle would emit
    // comes out at once, and nothing comes out by itself.
    int count = 0;
    for (const Platform::ParticleBurst& b : system->bursts) count += b.count;
    shared.burstCount = std::max(count, 1);
    system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    system->bursts.clear();
    system->rateOverTime = 0;
    system->looping = false;
    system->simulationSpace = ParticleSystem::SimulationSpace::World;
    // Bursts of 10 and 5 give a burstCount of 15; with an authored limit of 10, the room becomes
    // 15 * 6 = 90.
    system->maxParticles = std::max(system->maxParticles, shared.burstCount) * kBurstsAtOnce;
    // Room for every particle now, not at the first burst.
    system->Emit(0);
    shared.system = system;
    return shared;
}

}  // namespace Game
