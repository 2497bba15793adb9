#include "services/ParticlePool.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/DelayedCall.h"

namespace Game {

using Platform::ParticleSystem;
using Platform::Ref;

void ParticlePool::Reflect(Platform::FieldVisitor& v) {
    v("poolType", poolType);
    v("poolSize", poolSize);
    v("poolObject", poolObject);
    v("poolParent", poolParent);
}

void ParticlePool::Awake() {
    if (poolObject && poolObject->Root()) scale = poolObject->Root()->LocalScale();
    for (int32_t i = 0; i < poolSize; ++i) {
        ParticleSystem* effect = NewCopy();
        if (!effect) break;
        effect->Stop();
        _pool.push_back(effect);
    }
}

ParticleSystem* ParticlePool::NewCopy() {
    if (!poolObject) {
        Platform::ErrorOn(*this, "has no effect to copy");
        return nullptr;
    }
    Platform::SceneNode* node = Platform::Instantiate(*poolObject, Parent());
    ParticleSystem* effect = node ? node->GetComponent<ParticleSystem>() : nullptr;
    if (node && !effect) Platform::ErrorOn(*this, "its template has no particle system");
    return effect;
}

ParticleSystem* ParticlePool::GetObjectFromPool() {
    while (!_pool.empty()) {
        Ref<ParticleSystem> effect = _pool.back();
        _pool.pop_back();
        if (!effect) continue;
        effect->Node().SetLocalScale(scale);
        effect->Play();
        return effect.Get();
    }
    // A fresh copy plays by itself when its template plays on creation.
    return NewCopy();
}

void ParticlePool::SendToPool(ParticleSystem* obj, bool /*resetTransform*/) {
    if (!obj) return;
    obj->Stop();
    _pool.push_back(obj);
    obj->Node().SetParent(Parent(), true);
}

void ParticlePool::PlayParticle(Platform::Vec3 position) {
    ParticleSystem* effect = GetObjectFromPool();
    if (!effect) return;
    effect->Node().SetPosition(position);
    // On real time and not on a routine of the pool, which would stop with the pool's node
    // and leave the effect out for good; the link drops the call if the pool goes first.
    Platform::DelayedCall(
        kPlayTime,
        [this, played = Ref<ParticleSystem>(effect)] {
            if (played) SendToPool(played.Get());
        },
        true)
        .SetLink(this);
}

}  // namespace Game
