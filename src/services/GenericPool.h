#pragma once
// The pool of ObjectPool for any component type T: the stack holds the components, their
// nodes rest inactive under the pool's parent. Taking one resets its node's scale to the
// template's and activates it; giving it back deactivates it and parents it home again.
// An empty pool never fails: it makes another copy. Timed returns count real time and do
// not depend on the pool's node being active; a pool destroyed first is left alone.
//
// Scenes name the kinds registered in GenericPool.cpp, such as "GenericPool<UiImage>".
#include "platform/core/Component.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/DelayedCall.h"
#include "services/ObjectPool.h"

#include <vector>

namespace Game {

template <class T>
class GenericPool : public Platform::Component {
public:
    using PoolType = ObjectPool::PoolType;

    // Kind of pool; both kinds behave alike. Default Dynamic.
    PoolType poolType = PoolType::Dynamic;
    // Copies made in advance. Default 0.
    int32_t poolSize = 0;
    // What the pool copies: its root carries the T. Default none.
    Platform::NodeTemplate* poolObject = nullptr;
    // Parent of resting copies and of new copies. Default: the pool's own node.
    Platform::Ref<Platform::SceneNode> poolParent;

    void Reflect(Platform::FieldVisitor& v) override {
        v("poolType", poolType);
        v("poolSize", poolSize);
        v("poolObject", poolObject);
        v("poolParent", poolParent);
    }

    void Awake() override {
        if (poolObject && poolObject->Root()) scale = poolObject->Root()->LocalScale();
        for (int32_t i = 0; i < poolSize; ++i) {
            T* copy = NewCopy();
            if (!copy) break;
            copy->Node().SetActive(false);
            _pool.push_back(copy);
        }
    }

    T* GetObjectFromPool() {
        while (!_pool.empty()) {
            Platform::Ref<T> copy = _pool.back();
            _pool.pop_back();
            // A copy destroyed by someone else while it rested is skipped.
            if (!copy) continue;
            copy->Node().SetLocalScale(scale);
            copy->Node().SetActive(true);
            return copy.Get();
        }
        return NewCopy();
    }

    T* GetObjectFromPool(Platform::SceneNode* parent) {
        const bool fresh = _pool.empty();
        T* copy = GetObjectFromPool();
        if (!copy) return nullptr;
        if (fresh) copy->Node().SetLocalScale(scale);
        copy->Node().SetParent(parent, true);
        return copy;
    }

    // Takes the copy back by itself after `resendTime` seconds of real time.
    T* GetObjectFromPool(float resendTime) {
        T* copy = GetObjectFromPool();
        if (!copy) return nullptr;
        Platform::DelayedCall(
            resendTime,
            [this, taken = Platform::Ref<T>(copy)] {
                if (taken) SendToPool(taken.Get());
            },
            true)
            .SetLink(this);
        return copy;
    }

    // `resetTransform` has no effect; it is kept for callers that pass it.
    void SendToPool(T* obj, bool /*resetTransform*/ = true) {
        if (!obj) return;
        obj->Node().SetActive(false);
        _pool.push_back(obj);
        obj->Node().SetParent(Parent(), true);
    }

    size_t RestingCount() const { return _pool.size(); }

private:
    Platform::SceneNode* Parent() { return poolParent ? poolParent.Get() : &Node(); }

    T* NewCopy() {
        if (!poolObject) {
            Platform::ErrorOn(*this, "has no template to copy");
            return nullptr;
        }
        Platform::SceneNode* node = Platform::Instantiate(*poolObject, Parent());
        T* copy = node ? node->GetComponent<T>() : nullptr;
        if (node && !copy) Platform::ErrorOn(*this, "its template's root lacks the pooled component");
        return copy;
    }

    std::vector<Platform::Ref<T>> _pool;  // last in, first out
    Platform::Vec3 scale{1, 1, 1};
};

// Registers the pool kinds a scene can hold, one per component type worth pooling.
void RegisterGenericPools();

}  // namespace Game
