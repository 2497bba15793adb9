#pragma once
// Behaviour attached to a node. The engine calls the hooks in this order:
//   Awake        once, the first time the node is active in the hierarchy of a live scene
//   OnEnable     at every activation (node active in hierarchy and component enabled)
//   Start        once, at the start of the first frame update after the first OnEnable
//   Update       every frame while running, then routines and tweens advance
//   LateUpdate   every frame while running, then trigger contacts are reported
//   OnDisable    at every deactivation, and before OnDestroy
//   OnDestroy    when the node or component is destroyed, only if Awake ran
// Within one activation the components run in document order (parents before children,
// components in node order), stably sorted by ExecutionOrder() (lower first). Update and
// LateUpdate use the same order. A type that does not override Update or LateUpdate is
// not visited for it at all (see FrameHooks below); that is invisible to the component.
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Platform {

class SceneNode;
class FieldVisitor;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneNode& Node() const { return *node_; }
    const std::string& Name() const;
    const std::string& TypeName() const;

    // Authored fields, in declaration order, with the names of the game's data.
    virtual void Reflect(FieldVisitor&) {}
    // Lower runs first; per component type.
    virtual int ExecutionOrder() const { return 0; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return running_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines run while the component runs and stop when it is disabled,
    // its node deactivated, or either destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

private:
    friend class SceneNode;
    friend class Engine;
    friend class ComponentRegistry;
    friend class NodeCopier;

    SceneNode* node_ = nullptr;
    const std::string* typeName_ = nullptr;
    uint64_t sequence_ = 0;  // creation order, breaks ties in execution order
    int order_ = 0;
    int32_t runIndex_[2] = {-1, -1};  // slots in the engine's Update and LateUpdate lists
    uint8_t hooks_ = 0xFF;            // FrameHooks bits; 0xFF until the node learns the type
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool running_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
};

// Which per-frame hooks a component type overrides, found from the type itself so no
// component has to say so. A type whose hook cannot be named from here (private, or
// overloaded) counts as overriding it: a needless call is harmless, a skipped one is not.
namespace FrameHooks {
inline constexpr uint8_t kUpdate = 1;
inline constexpr uint8_t kLateUpdate = 2;
inline constexpr uint8_t kAll = kUpdate | kLateUpdate;

template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr uint8_t Of() {
    return static_cast<uint8_t>((OverridesUpdate<T>() ? kUpdate : 0) |
                                (OverridesLateUpdate<T>() ? kLateUpdate : 0));
}
}  // namespace FrameHooks

}  // namespace Platform
