#pragma once
// A pool of particle effects. Resting effects are stopped but stay active; taken ones are
// played. PlayParticle plays one at a place and takes it back four real seconds later,
// whatever the time scale and whether or not the pool's node is active.
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/NodeTemplate.h"

#include <vector>

namespace Game {

class ParticlePool : public Platform::Component {
public:
    enum class PoolType : int32_t { Dynamic = 0, Static = 1 };

    // Kind of pool; both kinds behave alike. Default Dynamic.
    PoolType poolType = PoolType::Dynamic;
    // Effects made in advance. Default 0.
    int32_t poolSize = 0;
    // The effect to copy: its root carries the particle system. Default none.
    Platform::NodeTemplate* poolObject = nullptr;
    // Parent of resting effects and of new ones. Default: the pool's own node.
    Platform::Ref<Platform::SceneNode> poolParent;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    Platform::ParticleSystem* GetObjectFromPool();
    void SendToPool(Platform::ParticleSystem* obj, bool resetTransform = true);
    void PlayParticle(Platform::Vec3 position);

    size_t RestingCount() const { return _pool.size(); }

private:
    Platform::SceneNode* Parent() { return poolParent ? poolParent.Get() : &Node(); }
    Platform::ParticleSystem* NewCopy();

    static constexpr float kPlayTime = 4.0f;  // real seconds an effect of PlayParticle is out

    std::vector<Platform::Ref<Platform::ParticleSystem>> _pool;
    Platform::Vec3 scale{1, 1, 1};
};
SR_DECLARE_COMPONENT(ParticlePool);

}  // namespace Game

SR_ENUM(Game::ParticlePool::PoolType, Dynamic, Static);
