#pragma once
// Keeps copies of one template so often-shown objects (flying currency icons, effects) are
// reused instead of made and destroyed each time. An empty pool never fails: it makes
// another copy. The pool does not check what it gets back; callers return each copy once.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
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
    // Takes the copy back by itself after `resendTime` seconds of real time, whatever the
    // time scale and whether or not the pool's node is active.
    Platform::SceneNode* GetObjectFromPool(float resendTime);
    // `resetTransform` has no effect; it is kept for callers that pass it.
    void SendToPool(Platform::SceneNode* obj, bool resetTransform = true);

    size_t RestingCount() const { return _pool.size(); }

private:
    Platform::SceneNode* Parent();
    Platform::SceneNode* NewCopy();

    std::vector<Platform::Ref<Platform::SceneNode>> _pool;  // last in, first out
    Platform::Vec3 scale{1, 1, 1};
};
SR_DECLARE_COMPONENT(ObjectPool);

}  // namespace Game

SR_ENUM(Game::ObjectPool::PoolType, Dynamic, Static);
