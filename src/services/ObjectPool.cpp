#include "services/ObjectPool.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/tween/DelayedCall.h"

#include <algorithm>

namespace Game {

using Platform::Ref;
using Platform::SceneNode;

void ObjectPool::Reflect(Platform::FieldVisitor& v) {
    v("poolType", poolType);
    v("poolSize", poolSize);
    v("poolObject", poolObject);
    v("poolParent", poolParent);
}

void ObjectPool::Awake() {
    if (poolObject && poolObject->Root()) scale = poolObject->Root()->LocalScale();
    // Room for the copies made when the pool runs dry too (a pool authored empty grows by
    // use): giving them back in play must not grow the list.
    constexpr size_t kLeastRoom = 32;
    _pool.reserve(std::max(static_cast<size_t>(std::max(poolSize, int32_t{0})) * 2, kLeastRoom));
    for (int32_t i = 0; i < poolSize; ++i) {
        SceneNode* copy = NewCopy();
        if (!copy) break;
        copy->SetActive(false);
        _pool.push_back(copy);
    }
}

SceneNode* ObjectPool::Parent() {
    // Resting copies need a home; without an authored one the pool's node serves.
    return poolParent ? poolParent.Get() : &Node();
}

SceneNode* ObjectPool::NewCopy() {
    if (!poolObject) {
        Platform::ErrorOn(*this, "has no template to copy");
        return nullptr;
    }
    return Platform::Instantiate(*poolObject, Parent());
}

SceneNode* ObjectPool::GetObjectFromPool() {
    while (!_pool.empty()) {
        Ref<SceneNode> copy = _pool.back();
        _pool.pop_back();
        // A copy destroyed by someone else while it rested is skipped.
        if (!copy) continue;
        copy->SetLocalScale(scale);
        copy->SetActive(true);
        return copy.Get();
    }
    return NewCopy();
}

SceneNode* ObjectPool::GetObjectFromPool(SceneNode* parent) {
    const bool fresh = _pool.empty();
    SceneNode* copy = GetObjectFromPool();
    if (!copy) return nullptr;
    if (fresh) copy->SetLocalScale(scale);
    copy->SetParent(parent, true);
    return copy;
}

SceneNode* ObjectPool::GetObjectFromPool(float resendTime) {
    SceneNode* copy = GetObjectFromPool();
    if (!copy) return nullptr;
    // A delayed call rather than a routine of the pool: a routine would stop, and the copy
    // stay out for good, once the pool's node is switched off. The link drops the call if
    // the pool is destroyed first; the copy's handle skips it if the copy is.
    Platform::DelayedCall(
        resendTime,
        [this, taken = Ref<SceneNode>(copy)] {
            if (taken) SendToPool(taken.Get());
        },
        true)
        .SetLink(this);
    return copy;
}

void ObjectPool::SendToPool(SceneNode* obj, bool /*resetTransform*/) {
    if (!obj) return;
    obj->SetActive(false);
    _pool.push_back(obj);
    obj->SetParent(Parent(), true);
}

}  // namespace Game
