#pragma once
// The engine: scenes, the frame loop, time, routines, deferred destruction and the
// per-area systems (tweens, triggers, input, drawing) that hook into the frame.
//
// One frame, in order:
//   1. time advances (delta clamped to 0.1 s, scaled by the time scale)
//   2. systems: EarlyUpdate (input)
//   3. Start for components enabled since the last frame
//   4. Update for every running component
//   5. routines waiting on time, frames or conditions resume; systems: Update (tweens)
//   6. LateUpdate for every running component; systems: LateUpdate (trigger contacts)
//   7. systems: Render; routines waiting for the end of the frame resume
//   8. nodes and components destroyed during the frame are destroyed
#include "platform/core/Clock.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"
#include "platform/core/ScratchPool.h"
#include "platform/core/Time.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Platform {

class SceneNode;
class Component;

enum class FramePhase { EarlyUpdate, Update, LateUpdate, Render, EndOfFrame };

// Something that runs once per frame phase (tweens, triggers, input, renderer).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrame(FramePhase) {}
    // Lower runs first within a phase.
    virtual int SystemOrder() const { return 0; }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the most recently created one that is still alive).
    // Inline: game code asks for it many times a frame (every Time::DeltaTime()).
    static Engine& Current() {
        if (!current_) NoCurrent();
        return *current_;
    }
    static bool HasCurrent();

    // Scenes. The first scene is created with the engine.
    Scene& MainScene() { return *scenes_.front(); }
    Scene& CreateScene(std::string name);
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }

    // Plays one frame whose real length is `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    // Plays `frames` frames of `delta` seconds each (the headless driver).
    void StepFrames(int frames, float delta = 1.0f / 60.0f);

    TimeState& Time() { return time_; }
    IClock& Clock() { return *clock_; }
    void SetClock(std::unique_ptr<IClock> clock) { clock_ = std::move(clock); }

    // A system of type T, created on first use and kept for the engine's life. Looked up by
    // a small number per type, since systems are asked for many times a frame. A type that
    // does not override OnFrame is not called in the frame at all.
    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystem(SystemTypeId<T>(), std::move(system), OverridesOnFrame<T>());
        return ref;
    }
    template <class T>
    T* FindSystem() {
        const size_t id = SystemTypeId<T>();
        return id < systems_.size() ? static_cast<T*>(systems_[id].get()) : nullptr;
    }

    // Deferred destruction: the node (with its subtree) or the component goes at the end
    // of the frame. Destroying twice is harmless.
    void Destroy(SceneNode* node);
    void Destroy(Component* component);
    // Destroys everything queued so far, now (end of frame, or by tests).
    void ProcessDestroyQueue();
    // Tears a node and its subtree down at once, with OnDisable and OnDestroy.
    void DestroyImmediate(SceneNode& node);

    // Routines.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    size_t RunningRoutineCount() const;

    // Called by nodes and components when their running state may have changed.
    void RefreshSubtree(SceneNode& root);
    void RefreshSubtrees(const std::vector<SceneNode*>& roots);
    void RefreshComponent(Component& component);
    uint64_t NextSequence() { return ++sequence_; }

private:
    struct RoutineEntry;
    // The running components that override one per-frame hook, in execution order.
    struct HookList {
        std::vector<Component*> components;  // null where one stopped since the last sort
        std::vector<Component*> pending;     // started running while the list was walked
        bool unsorted = false;
        bool walking = false;
    };
    enum HookSlot : int { kUpdateSlot = 0, kLateUpdateSlot = 1 };

    [[noreturn]] static void NoCurrent();
    static inline Engine* current_ = nullptr;

    static size_t NextSystemTypeId();
    template <class T>
    static size_t SystemTypeId() {
        static const size_t id = NextSystemTypeId();
        return id;
    }
    // Found from the type, as FrameHooks does for components: a hook that cannot be named
    // from here counts as overridden, since a needless call is harmless and a skipped one not.
    template <class T>
    static constexpr bool OverridesOnFrame() {
        if constexpr (requires { &T::OnFrame; })
            return !std::is_same_v<decltype(&T::OnFrame), void (EngineSystem::*)(FramePhase)>;
        else
            return true;
    }
    void AddSystem(size_t id, std::unique_ptr<EngineSystem> system, bool framed);
    void RunSystems(FramePhase phase);
    void RunStarts();
    void Walk(HookSlot slot);
    void SortList(HookSlot slot);
    void AddRunning(Component& c);
    void RemoveRunning(Component& c);
    void AddToList(HookSlot slot, Component& c);
    void RemoveFromList(HookSlot slot, Component& c);
    void ApplyTransitions(const std::vector<Component*>& components);
    // Stable by execution order, without the heap.
    void SortByExecutionOrder(std::vector<Component*>& components);
    void DestroyComponentNow(Component& component);
    void ResumeRoutines(bool endOfFrame);
    bool ResumeEntry(RoutineEntry& entry);

    std::vector<std::unique_ptr<Scene>> scenes_;
    TimeState time_;
    std::unique_ptr<IClock> clock_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;  // by SystemTypeId, null if not made
    std::vector<EngineSystem*> systemOrder_;              // those called in the frame, by SystemOrder()
    std::vector<size_t> systemsMade_;                     // ids, in the order they were made

    HookList hookLists_[2];  // by HookSlot
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneNode>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    struct OrderKey {
        int order;
        size_t position;
        Component* component;
    };
    ScratchPool<Component*> componentScratch_;
    ScratchPool<Ref<Component>> refScratch_;
    ScratchPool<Ref<SceneNode>> nodeRefScratch_;
    ScratchPool<OrderKey> orderKeys_;
    uint64_t sequence_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    // Entries of routines that ended, kept for the next ones: starting one in play allocates nothing.
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;
    uint64_t nextRoutineId_ = 0;

    Engine* previous_ = nullptr;
};

// Convenience for game code.
inline void Destroy(SceneNode* node) {
    Engine::Current().Destroy(node);
}
inline void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}

}  // namespace Platform
