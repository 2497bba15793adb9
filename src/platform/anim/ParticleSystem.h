#pragma once
// An effect made of many small camera-facing sprites: confetti, sparkles, puffs. Particles
// are emitted at a steady rate and in bursts at set times of each cycle, fly off from the
// emitter's shape, fall under gravity and slow with drag, and change colour and size over
// their lives. The storage is made once for `maxParticles`, so a running effect never
// allocates; the renderer draws it through the billboard hook. Where nothing draws, the
// particles may be left unmoved (see ParticleMotion).
//
// Play() starts a cycle (and plays the effects on the children too), Stop() ends the
// emission and lets what flies finish (or clears it at once), Clear() removes every
// particle. A cycle that does not loop ends the effect once its last particle is gone.
#include "platform/anim/ColorGradient.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/math/FloatCurve.h"
#include "platform/render/DrawHooks.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

class Material;

struct ParticleBurst {
    float time = 0;  // seconds into each cycle; 0 by default
    int count = 10;  // particles it emits; 10 by default
    void Reflect(FieldVisitor& v) {
        v("time", time);
        v("count", count);
    }
};

class ParticleSystem : public Component, public BillboardSource {
public:
    enum class SimulationSpace : int32_t {
        Local,  // particles travel with the emitter's node
        World,  // particles stay where they were emitted when the node moves
    };
    enum class Shape : int32_t {
        Cone,        // along the node's forward axis, spread up to `shapeAngle` degrees
        Sphere,      // every way, from inside a ball of `shapeRadius`
        Hemisphere,  // every way on the forward side
    };
    enum class StopBehavior : int32_t { StopEmitting, StopEmittingAndClear };

    float duration = 5;                // seconds of one emission cycle; 5 by default
    bool looping = true;               // a new cycle follows each one; on by default
    bool playOnAwake = true;           // plays whenever the node becomes active; on by default
    bool useUnscaledTime = false;      // runs in real time, ignoring the time scale; off by default
    Vec2 startLifetime{5, 5};          // seconds a particle lives, drawn between x and y; 5 by default
    Vec2 startSpeed{5, 5};             // units per second along the shape's direction, x..y; 5 by default
    Vec3 startVelocity{0, 0, 0};       // added to every start velocity, in the node's axes; none by default
    Vec2 startSize{1, 1};              // width in world units, x..y; 1 by default
    Vec2 startRotation{0, 0};          // degrees about the view axis, x..y; 0 by default
    Vec2 rotationSpeed{0, 0};          // degrees per second, x..y; 0 by default
    ColorRGBA startColor{1, 1, 1, 1};  // every particle's colour; white by default
    std::vector<ColorRGBA> randomColors;  // if given, each particle picks one instead; none by default
    float gravityModifier = 0;            // pull downward in multiples of 9.81 units/s²; 0 by default
    float drag = 0;                     // share of its speed a particle loses per second, 0..1; 0 by default
    float rateOverTime = 10;            // particles per second while emitting; 10 by default
    std::vector<ParticleBurst> bursts;  // extra particles at set times of each cycle; none by default
    Shape shape = Shape::Cone;          // where particles start and which way they fly; a cone by default
    float shapeAngle = 25;              // the cone's half angle, degrees; 25 by default
    float shapeRadius = 0;              // particles start within this distance of the node; 0 by default
    SimulationSpace simulationSpace = SimulationSpace::Local;  // the node's space by default
    int maxParticles = 200;           // particles alive at once; more are not emitted; 200 by default
    ColorGradient colorOverLifetime;  // multiplies the colour over each life (0..1); white by default
    FloatCurve sizeOverLifetime;      // multiplies the size over each life (0..1); no keys keeps it
    Material* material = nullptr;     // how the particles are drawn; soft dots by default
    uint32_t randomSeed = 0;          // the same seed plays the same effect; 0 picks one per system

    void Reflect(FieldVisitor& v) override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // A cycle runs, or the last one's particles still fly (false at once after Stop()).
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Nothing flies and nothing will be emitted.
    bool IsStopped() const { return !playing_ && particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float Time() const { return time_; }

    const Material* BillboardMaterial() const override { return material; }
    std::span<const Billboard> Billboards() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Play and Stop for this system alone.
    void PlayOne();
    void StopOne(StopBehavior behavior);
    struct Particle {
        Vec3 position{0};  // in the simulation space
        Vec3 velocity{0};
        ColorRGBA color{1};
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float spin = 0;
    };

    void Reserve();
    void Simulate(float dt);
    void EmitOver(float from, float to);
    void EmitOne();
    // Where a new particle starts and how it flies; where nothing draws, only the random
    // draws that would place it are made (see ParticleMotion).
    void Place(Particle& p);
    void DrawPlace();
    float RandomRange(Vec2 range);
    float Random01();
    Vec3 RandomInsideUnitSphere();

    std::vector<Particle> particles_;
    mutable std::vector<Billboard> billboards_;
    mutable bool billboardsDirty_ = true;
    mutable uint64_t billboardsTransform_ = 0;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool hooked_ = false;
};
SR_DECLARE_COMPONENT(ParticleSystem);

}  // namespace Platform

SR_ENUM(Platform::ParticleSystem::SimulationSpace, Local, World);
SR_ENUM(Platform::ParticleSystem::Shape, Cone, Sphere, Hemisphere);
SR_ENUM(Platform::ParticleSystem::StopBehavior, StopEmitting, StopEmittingAndClear);
