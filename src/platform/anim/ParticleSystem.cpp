/*
 * Each Update first ages and moves the living particles, then emits for the stretch of cycle time
 * that has passed, so a new particle stays at age 0 until the next frame. The renderer's view of
 * them is a cached list that Billboards rebuilds on demand, which is why changes to the particles
 * must set billboardsDirty_. The random values come from rng_ in a fixed order, so adding,
 * removing or moving a draw changes how seeded effects look. emitting_ covers the running cycle,
 * while playing_ lasts until its final particles are gone.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/anim/ParticleMotion.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr float kGravity = 9.81f;
// Shorter cycles would spin the emission loop for nothing.
constexpr float kShortestCycle = 0.01f;
// Slack on time comparisons, so a burst at 0.5 s fires on the 30th frame of 1/60 s and a
// one-second life ends on the 60th, whatever the rounding of the frame steps.
constexpr float kSlack = 1e-5f;
uint32_t g_seedCounter = 0x9e3779b9u;
}  // namespace

void ParticleSystem::Reflect(FieldVisitor& v) {
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("useUnscaledTime", useUnscaledTime);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startVelocity", startVelocity);
    v("startSize", startSize);
    v("startRotation", startRotation);
    v("rotationSpeed", rotationSpeed);
    v("startColor", startColor);
    v("randomColors", randomColors);
    v("gravityModifier", gravityModifier);
    v("drag", drag);
    v("rateOverTime", rateOverTime);
    v("bursts", bursts);
    v("shape", shape);
    v("shapeAngle", shapeAngle);
    v("shapeRadius", shapeRadius);
    v("simulationSpace", simulationSpace);
    v("maxParticles", maxParticles);
    v("colorOverLifetime", colorOverLifetime);
    v("sizeOverLifetime", sizeOverLifetime);
    v("material", material);
    v("randomSeed", randomSeed);
}

// --- control -------------------------------------------------------------------------------

void ParticleSystem::PlayOne() {
    // Playing an effect that still emits does not restart it. One that has finished emitting
    // starts a new cycle and keeps the particles still in flight.
    if (emitting_) return;
    Reserve();
    // Seeding again on each play makes a seeded effect repeat; without a seed the sequence simply
    // runs on.
    if (randomSeed != 0) rng_ = randomSeed;
    time_ = 0;
    emitDebt_ = 0;
    playing_ = emitting_ = true;
}

// Particles left flying still move although playing_ is off, because Update keeps going until the
// list is empty.
void ParticleSystem::StopOne(StopBehavior behavior) {
    playing_ = emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
    billboardsDirty_ = true;
}

// The system alone needs no list: enabling and disabling an effect, as pools and
// collectors do during play, then costs no heap.
void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) return PlayOne();
    std::vector<ParticleSystem*> systems;
    Node().GetComponentsInChildren(systems);
    for (ParticleSystem* s : systems) s->PlayOne();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    if (!withChildren) return StopOne(behavior);
    std::vector<ParticleSystem*> systems;
    Node().GetComponentsInChildren(systems, true);
    for (ParticleSystem* s : systems) s->StopOne(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    std::vector<ParticleSystem*> systems;
    if (withChildren)
        Node().GetComponentsInChildren(systems, true);
    else
        systems.push_back(this);
    for (ParticleSystem* s : systems) {
        s->particles_.clear();
        s->billboardsDirty_ = true;
    }
}

// Leaves the playing state alone; Update carries these particles because the list is no longer
// empty. The limit in EmitOne still holds.
void ParticleSystem::Emit(int count) {
    Reserve();
    for (int i = 0; i < count; ++i) EmitOne();
    billboardsDirty_ = true;
}

// --- lifecycle -----------------------------------------------------------------------------

void ParticleSystem::Awake() {
    // The counter gives each system without a seed a different start. The lowest bit is forced on
    // because xorshift would stay at zero forever.
    rng_ = randomSeed != 0 ? randomSeed : (g_seedCounter += 0x6d2b79f5u) | 1u;
    Reserve();
}

void ParticleSystem::OnEnable() {
    if (!hooked_) {
        RenderSystem::Get().AddBillboardSource(this);
        hooked_ = true;
    }
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (hooked_) {
        // Looked up with a null check, so disabling also works when there is no render system.
        if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->RemoveBillboardSource(this);
        hooked_ = false;
    }
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    if (!playing_ && particles_.empty()) return;
    const float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Simulate(dt);
    // Without the dt test, frames with time stopped at 0 would keep firing the bursts set there.
    if (emitting_ && dt > 0) {
        const float cycle = std::max(duration, kShortestCycle);
        float from = time_;
        float to = time_ + dt;
        // Splits the frame wherever a cycle ends. With a cycle of 1 s, time_ at 0.9 and a step of
        // 0.3, it emits over 0.9 to 1, then over 0 to 0.2, and time_ ends at 0.2.
        while (true) {
            if (to + kSlack < cycle) {
                EmitOver(from, to);
                time_ = to;
                break;
            }
            EmitOver(from, cycle);
            if (!looping) {
                time_ = cycle;
                emitting_ = false;
                break;
            }
            from = 0;
            to = std::max(to - cycle, 0.0f);
        }
    }
    // Runs after emission, so a last burst in this frame keeps the effect playing.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    billboardsDirty_ = true;
}

// --- simulation ----------------------------------------------------------------------------

void ParticleSystem::Reserve() {
    // A negative limit counts as 0. Storage only grows, so lowering maxParticles frees nothing.
    const size_t want = static_cast<size_t>(std::max(maxParticles, 0));
    if (particles_.capacity() < want) particles_.reserve(want);
    if (billboards_.capacity() < want) billboards_.reserve(want);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Where nothing draws them (see ParticleMotion) particles only age: the same test and the
    // same removal order as when they move, so counts stay exact.
    const bool moves = ParticleMotion::PlacesKeptNow();
    // Gravity points down in the world; local particles move in the node's axes, so it is turned
    // into those below.
    Vec3 gravity(0, -kGravity * gravityModifier, 0);
    if (moves && simulationSpace == SimulationSpace::Local)
        gravity = Node().InverseTransformDirection(gravity);
    // The floor at 0 lets strong drag or a long frame stop a particle but never send it backward.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        // The last particle takes the dead one's slot, and i stays put so that the moved one is
        // aged too. This is cheap but changes the order of the list.
        if (p.age + kSlack >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (moves) {
            // Velocity is updated first and the new value moves the particle; swapping the lines
            // would change every path.
            p.velocity = p.velocity * keep + gravity * dt;
            p.position += p.velocity * dt;
            p.rotation += p.spin * dt;
        }
        ++i;
    }
}

// The fraction of a particle left over is carried to the next step. At 10 per second and 60 frames
// per second each frame adds about 0.17, so roughly every sixth frame emits one.
void ParticleSystem::EmitOver(float from, float to) {
    emitDebt_ += std::max(rateOverTime, 0.0f) * (to - from);
    const int steady = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(steady);
    for (int i = 0; i < steady; ++i) EmitOne();
    // A burst fires in the frame that reaches its time; the start of a cycle reaches
    // every burst at or before it.
    const float after = from <= 0 ? -1.0f : from + kSlack;
    // Past the start of a cycle both ends of the window carry the same slack, so a burst falls in
    // only one of two joined steps. A burst set later than the cycle's end never fires.
    for (const ParticleBurst& b : bursts)
        if (b.time >= after && b.time < to + kSlack)
            for (int i = 0; i < b.count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped before any random draw, so the limit also affects the
    // sequence that follows.
    if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
    Particle p;
    if (ParticleMotion::PlacesKeptNow())
        Place(p);
    else
        DrawPlace();
    // The floor keeps the division by lifetime in Billboards away from zero.
    p.lifetime = std::max(RandomRange(startLifetime), 1e-4f);
    p.size = RandomRange(startSize);
    p.rotation = RandomRange(startRotation);
    p.spin = RandomRange(rotationSpeed);
    // With three colours a draw of 0.5 gives 1.5 and so picks index 1; the min keeps the index in
    // range whatever the rounding. Without random colours no draw is made.
    p.color =
        randomColors.empty()
            ? startColor
            : randomColors[std::min(static_cast<size_t>(Random01() * static_cast<float>(randomColors.size())),
                                    randomColors.size() - 1)];
    particles_.push_back(p);
}

// Any change to the number of draws here must be matched in DrawPlace.
void ParticleSystem::Place(Particle& p) {
    Vec3 direction;
    Vec3 start(0);
    switch (shape) {
        case Shape::Cone: {
            const float cosMax = std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * kDegToRad);
            // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone
            // instead of crowding its axis. With a half angle of 90 degrees, a draw of 0.5 gives a
            // cosine of 0.5, which is 60 degrees.
            const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = Random01() * 6.2831853f;
            direction = Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
            // The square root evens the starts out over the disc: a draw of 0.25 lands at half the
            // radius, which encloses a quarter of the area.
            const float r = shapeRadius * std::sqrt(Random01());
            const float a = Random01() * 6.2831853f;
            start = Vec3(r * std::cos(a), r * std::sin(a), 0);
            break;
        }
        case Shape::Sphere:
        case Shape::Hemisphere: {
            const Vec3 inside = RandomInsideUnitSphere();
            // One random point gives both the direction and, by its length, the share of
            // shapeRadius to start at. A point too near the centre has no usable direction and
            // flies forward.
            const float len = glm::length(inside);
            direction = len > 1e-6f ? inside / len : Axis::Forward;
            if (shape == Shape::Hemisphere) direction.z = std::abs(direction.z);
            start = direction * (shapeRadius * len);
            break;
        }
    }
    p.position = start;
    p.velocity = direction * RandomRange(startSpeed) + startVelocity;
    // World particles are converted once at birth, so later moves of the node do not carry them
    // along.
    if (simulationSpace == SimulationSpace::World) {
        p.position = Node().TransformPoint(p.position);
        p.velocity = Node().TransformDirection(p.velocity);
    }
}

// The ball takes a varying number of draws, so it is really run here and its result thrown away.
void ParticleSystem::DrawPlace() {
    // Exactly the draws Place makes, so the lifetimes and colours that follow stay the same.
    if (shape == Shape::Cone)
        for (int i = 0; i < 4; ++i) Random01();
    else
        RandomInsideUnitSphere();
    Random01();  // the speed
}

std::span<const Billboard> ParticleSystem::Billboards() const {
    const bool local = simulationSpace == SimulationSpace::Local;
    const uint64_t version = Node().TransformVersion();
    // Local particles are placed through the node, so its movement alone makes the list stale,
    // even when no particle changed.
    if (billboardsDirty_ || (local && version != billboardsTransform_)) {
        billboardsDirty_ = false;
        billboardsTransform_ = version;
        const Vec3 s = glm::abs(Node().LossyScale());
        // A sprite has a single size, so uneven scales are averaged: 1, 2 and 3 give 2.
        const float scale = (s.x + s.y + s.z) / 3.0f;
        const bool sizeCurve = sizeOverLifetime.KeyCount() > 0;
        billboards_.clear();
        for (const Particle& p : particles_) {
            const float life = p.age / p.lifetime;
            Billboard b;
            b.position = local ? Node().TransformPoint(p.position) : p.position;
            b.size = p.size * scale * (sizeCurve ? sizeOverLifetime.Evaluate(life) : 1.0f);
            b.color = p.color * colorOverLifetime.Evaluate(life);
            b.rotation = p.rotation;
            billboards_.push_back(b);
        }
    }
    // The span views the cached list, so a later rebuild changes what it shows.
    return billboards_;
}

// --- randomness ----------------------------------------------------------------------------

float ParticleSystem::Random01() {
    // xorshift32: the effect's own sequence, so effects never disturb the game's draws.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but never reaching 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// Draws even when both ends are equal, so the number of draws does not depend on the range.
float ParticleSystem::RandomRange(Vec2 range) {
    return range.x + (range.y - range.x) * Random01();
}

// Picks points in a cube until one falls inside the ball, which keeps them evenly spread. About
// half the tries succeed, so the fixed point after 16 misses is needed less than once in 100,000
// calls.
Vec3 ParticleSystem::RandomInsideUnitSphere() {
    for (int i = 0; i < 16; ++i) {
        const Vec3 v(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
        if (glm::dot(v, v) <= 1.0f) return v;
    }
    return Vec3(0, 0, 0.5f);
}

}  // namespace Platform
