#pragma once
// Keeps copies of one template so often-shown objects (flying currency icons, effects) are
// reused instead of made and destroyed each time. An empty pool never fails: it makes
// another copy. The pool does not check what it gets back; callers return each copy once.
#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneNode.h"

#include <vector>

namespace Game {

class ObjectPool : public Platform::Component {
public:
    enum class PoolType : int32_t { Dynamic = 0, Static = 1 };

    // Kind of pool; both kinds behave alike. Default Dynamic.
    PoolType poolType = PoolType::Dynamic;
    // Copies made in advance. Default 0.
    int32_t poolSize = 0;
    // What the pool copies; may be replaced at run time (copies made in advance and the
    // reset scale still come from the authored one). Default none.
    Platform::NodeTemplate* poolObject = nullptr;
    // Parent of resting copies and of new copies. Default: the pool's own node.
    Platform::Ref<Platform::SceneNode> poolParent;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    Platform::SceneNode* GetObjectFromPool();
    Platform::SceneNode* GetObjectFromPool(Platform::SceneNode* parent);
    // Takes the copy back by itself after `resendTime` seconds of real time.
    Platform::SceneNode* GetObjectFromPool(float resendTime);
    // `resetTransform` has no effect; it is kept for callers that pass it.
    void SendToPool(Platform::SceneNode* obj, bool resetTransform = true);

    size_t RestingCount() const { return _pool.size(); }

private:
    Platform::SceneNode* Parent();
    Platform::SceneNode* NewCopy();
    Platform::Routine ResendAfter(Platform::Ref<Platform::SceneNode> copy, float seconds);

    std::vector<Platform::Ref<Platform::SceneNode>> _pool;  // last in, first out
    Platform::Vec3 scale{1, 1, 1};
};

// The same pool for any component type: the stack holds the components, their nodes rest
// inactive.
template <class T>
class GenericPool : public Platform::Component {
public:
    enum class PoolType : int32_t { Dynamic = 0, Static = 1 };
    PoolType poolType = PoolType::Dynamic;
    int32_t poolSize = 0;
    Platform::NodeTemplate* poolObject = nullptr;  // its root carries the T
    Platform::Ref<Platform::SceneNode> poolParent;

    void Awake() override {
        if (poolObject && poolObject->Root()) scale = poolObject->Root()->LocalScale();
        for (int32_t i = 0; i < poolSize; ++i)
            if (T* c = NewCopy()) SendToPool(c);
    }
    T* GetObjectFromPool() {
        if (_pool.empty()) return NewCopy();
        T* c = Pop();
        if (!c) return GetObjectFromPool();
        c->Node().SetLocalScale(scale);
        c->Node().SetActive(true);
        return c;
    }
    T* GetObjectFromPool(Platform::SceneNode* parent) {
        const bool fresh = _pool.empty();
        T* c = GetObjectFromPool();
        if (!c) return nullptr;
        if (fresh) c->Node().SetLocalScale(scale);
        c->Node().SetParent(parent, true);
        return c;
    }
    void SendToPool(T* obj, bool /*resetTransform*/ = true) {
        if (!obj) return;
        obj->Node().SetActive(false);
        _pool.push_back(obj);
        obj->Node().SetParent(Parent(), true);
    }

private:
    Platform::SceneNode* Parent() { return poolParent ? poolParent.Get() : &Node(); }
    T* NewCopy() {
        if (!poolObject) {
            Platform::Log::Error("GenericPool on '" + Node().Path() + "' has no template to copy");
            return nullptr;
        }
        Platform::SceneNode* n = Platform::Instantiate(*poolObject, Parent());
        return n ? n->GetComponent<T>() : nullptr;
    }
    T* Pop() {
        Platform::Ref<T> r = _pool.back();
        _pool.pop_back();
        return r.Get();
    }
    std::vector<Platform::Ref<T>> _pool;
    Platform::Vec3 scale{1, 1, 1};
};

}  // namespace Game

SR_ENUM(Game::ObjectPool::PoolType, Dynamic, Static);
