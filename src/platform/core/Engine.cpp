/*
 * Runs the frame loop and takes components from Awake to OnDestroy. Changes of activity come in
 * through the Refresh methods; ApplyTransitions turns them into callbacks, places in the per-hook
 * lists and entries in the start queue, which Step works through in a fixed order. Callbacks may
 * change this state while it is being walked, so queues are swapped out before use, lists keep
 * null gaps and running routines are only marked as stopped. Queued destruction comes last in the
 * frame.
 */
#include "platform/core/Engine.h"

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

#include <algorithm>

namespace Platform {
namespace {

// Appends without clearing; the resulting document order breaks ties in SortByExecutionOrder.
void CollectComponents(SceneNode& node, std::vector<Component*>& out) {
    for (auto& c : node.Components()) out.push_back(c.get());
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectComponents(*node.Child(i), out);
}

}  // namespace

// A routine with the child routines it waits for; the back of the stack is resumed next. While
// running is set, a frame may be executing, so others set only stopped.
struct Engine::RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    std::vector<Routine::Handle> stack;
    bool stopped = false;
    bool running = false;

    void DestroyFrames() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
        stack.clear();
    }
};

// Remembers the engine that was current, and the destructor puts it back, so nested engines have
// to be destroyed in reverse order of creation.
Engine::Engine() : clock_(std::make_unique<SystemClock>()), previous_(current_) {
    current_ = this;
    Platform::Time::current_ = &time_;
    scenes_.push_back(std::make_unique<Scene>(*this, "Main"));
}

Engine::~Engine() {
    // Scenes are emptied while the systems exist and Current() still gives this engine, since
    // OnDisable and OnDestroy may use both.
    for (auto& scene : scenes_) scene->Clear();
    ProcessDestroyQueue();
    for (auto& e : routines_) e->DestroyFrames();
    routines_.clear();
    systemOrder_.clear();
    // Newest first: a system may hand things to one made before it (the UI gives the renderer
    // its canvases) and take them back when it goes.
    while (!systemsMade_.empty()) {
        systems_[systemsMade_.back()].reset();
        systemsMade_.pop_back();
    }
    scenes_.clear();
    current_ = previous_;
    Platform::Time::current_ = current_ ? &current_->time_ : nullptr;
}

void Engine::NoCurrent() {
    // Game code always runs inside an engine; reaching here is a fault of our own.
    Log::Error("Engine::Current() called with no engine");
    std::abort();
}

bool Engine::HasCurrent() {
    return current_ != nullptr;
}

Scene& Engine::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *scenes_.back();
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == scenes_.front().get()) {
        Log::Error("UnloadScene: the main scene cannot be unloaded");
        return;
    }
    scene.Clear();
    std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
}

size_t Engine::NextSystemTypeId() {
    static size_t next = 0;
    return next++;
}

void Engine::AddSystem(size_t id, std::unique_ptr<EngineSystem> system, bool framed) {
    EngineSystem* raw = system.get();
    // Ids are shared by all engines in the process, so gaps can occur: with two slots and id 4,
    // the table grows to five and slots 2 and 3 are null.
    if (systems_.size() <= id) systems_.resize(id + 1);
    systems_[id] = std::move(system);
    systemsMade_.push_back(id);
    if (!framed) return;
    systemOrder_.push_back(raw);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](auto* a, auto* b) { return a->SystemOrder() < b->SystemOrder(); });
}

void Engine::RunSystems(FramePhase phase) {
    // Index loop: a system may create another one while it runs.
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnFrame(phase);
}

// --- the frame ---------------------------------------------------------------------------

void Engine::Step(float unscaledDelta) {
    time_.Advance(unscaledDelta);
    RunSystems(FramePhase::EarlyUpdate);
    // Before the Update walk, because Walk skips components that have not started. One enabled
    // during Update gets its Start in the next frame.
    RunStarts();
    Walk(kUpdateSlot);
    ResumeRoutines(false);
    RunSystems(FramePhase::Update);
    Walk(kLateUpdateSlot);
    RunSystems(FramePhase::LateUpdate);
    RunSystems(FramePhase::Render);
    ResumeRoutines(true);
    RunSystems(FramePhase::EndOfFrame);
    ProcessDestroyQueue();
}

void Engine::StepFrames(int frames, float delta) {
    for (int i = 0; i < frames; ++i) Step(delta);
}

void Engine::SortByExecutionOrder(std::vector<Component*>& components) {
    const auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    if (std::is_sorted(components.begin(), components.end(), byOrder)) return;
    // Keyed by position, so a plain sort keeps document order among equals the way
    // stable_sort would, without the buffer stable_sort takes from the heap.
    auto keys = orderKeys_.Take();
    for (size_t i = 0; i < components.size(); ++i) keys->push_back({components[i]->order_, i, components[i]});
    // With orders 0, -5, 0 the keys are (0,0), (-5,1), (0,2) and sort to (-5,1), (0,0), (0,2), so
    // the two equal ones keep their relative places.
    std::sort(keys->begin(), keys->end(), [](const OrderKey& a, const OrderKey& b) {
        return a.order != b.order ? a.order < b.order : a.position < b.position;
    });
    for (size_t i = 0; i < components.size(); ++i) components[i] = (*keys)[i].component;
}

void Engine::RunStarts() {
    // Repeats because a Start may enable further components, which then start in the same frame.
    // Execution order holds only within a batch, not across batches.
    while (!startQueue_.empty()) {
        // Swapped with a lent vector, so both keep their capacity for the next frames.
        auto batch = refScratch_.Take();
        batch->swap(startQueue_);
        auto ready = componentScratch_.Take();
        for (auto& ref : *batch)
            if (Component* c = ref.Get()) ready->push_back(c);
        SortByExecutionOrder(*ready);
        for (Component* c : *ready) {
            // Cleared even when Start is skipped, so a component switched off meanwhile is queued
            // again when next enabled. started_ is set before the call, so toggling inside Start
            // queues no second one.
            c->startQueued_ = false;
            if (c->running_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Engine::SortList(HookSlot slot) {
    HookList& list = hookLists_[slot];
    if (!list.unsorted) return;
    // Gaps go first, since the comparison reads through both pointers. Positions may change in the
    // sort, so each runIndex_ is written anew.
    std::erase(list.components, nullptr);
    // Creation sequences are unique, so this order is total and needs no stable sort.
    std::sort(list.components.begin(), list.components.end(), [](const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
    for (size_t i = 0; i < list.components.size(); ++i)
        list.components[i]->runIndex_[slot] = static_cast<int32_t>(i);
    list.unsorted = false;
}

// The list keeps its length and positions during the walk: components that stop leave null, and
// those that start running wait in pending. So count and i stay valid when callbacks switch
// components on or off.
void Engine::Walk(HookSlot slot) {
    SortList(slot);
    HookList& list = hookLists_[slot];
    list.walking = true;
    const size_t count = list.components.size();
    // Components lie all over the heap, and waiting for each one's first line is most of
    // what the walk itself costs; asking a few ahead hides it. Only a hint.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(list.components[i + kAhead]);
        Component* c = list.components[i];
        if (!c || !c->started_) continue;
        if (slot == kLateUpdateSlot)
            c->LateUpdate();
        else
            c->Update();
    }
    list.walking = false;
    if (!list.pending.empty()) {
        for (Component* c : list.pending) {
            c->runIndex_[slot] = static_cast<int32_t>(list.components.size());
            list.components.push_back(c);
        }
        list.pending.clear();
        list.unsorted = true;
    }
}

void Engine::AddRunning(Component& c) {
    if (c.hooks_ & FrameHooks::kUpdate) AddToList(kUpdateSlot, c);
    if (c.hooks_ & FrameHooks::kLateUpdate) AddToList(kLateUpdateSlot, c);
}

void Engine::RemoveRunning(Component& c) {
    RemoveFromList(kUpdateSlot, c);
    RemoveFromList(kLateUpdateSlot, c);
}

// runIndex_ is the position in components when 0 or more, -2 while waiting in pending and -1 for
// neither; RemoveFromList relies on it.
void Engine::AddToList(HookSlot slot, Component& c) {
    HookList& list = hookLists_[slot];
    if (list.walking) {
        c.runIndex_[slot] = -2;
        list.pending.push_back(&c);
        return;
    }
    c.runIndex_[slot] = static_cast<int32_t>(list.components.size());
    list.components.push_back(&c);
    list.unsorted = true;
}

void Engine::RemoveFromList(HookSlot slot, Component& c) {
    HookList& list = hookLists_[slot];
    const int32_t index = c.runIndex_[slot];
    if (index >= 0) {
        SR_ASSERT(static_cast<size_t>(index) < list.components.size() &&
                      list.components[static_cast<size_t>(index)] == &c,
                  "a running component's slot holds that component");
        // Left as a gap, not erased, so the indices of the others and a walk in progress stay
        // right.
        list.components[static_cast<size_t>(index)] = nullptr;
        list.unsorted = true;  // compacts on the next sort
    } else if (index == -2) {
        std::erase(list.pending, &c);
    }
    c.runIndex_[slot] = -1;
}

// --- activation --------------------------------------------------------------------------

void Engine::RefreshSubtree(SceneNode& root) {
    root.RecomputeActiveInHierarchy(nullptr);
    auto components = componentScratch_.Take();
    CollectComponents(root, *components);
    SortByExecutionOrder(*components);
    ApplyTransitions(*components);
}

// All roots go into one list before any callback, so order -10 under the second root comes before
// order 0 under the first.
void Engine::RefreshSubtrees(const std::vector<SceneNode*>& roots) {
    auto components = componentScratch_.Take();
    for (SceneNode* root : roots) {
        root->RecomputeActiveInHierarchy(nullptr);
        CollectComponents(*root, *components);
    }
    SortByExecutionOrder(*components);
    ApplyTransitions(*components);
}

void Engine::RefreshComponent(Component& component) {
    auto one = componentScratch_.Take();
    one->push_back(&component);
    ApplyTransitions(*one);
}

void Engine::ApplyTransitions(const std::vector<Component*>& components) {
    // Handles, so a component destroyed at once by an earlier callback is skipped.
    auto refs = refScratch_.Take();
    refs->assign(components.begin(), components.end());
    for (auto& ref : *refs) {
        Component* c = ref.Get();
        if (!c) continue;
        SceneNode& node = *c->node_;
        const bool active = node.IsLive() && node.activeInHierarchy_ && !c->destroyPending_;
        // enabled_ is not asked here: a component that is switched off still gets its one Awake
        // when its node is active.
        if (active && !c->awake_) {
            c->awake_ = true;
            c->Awake();
            if (!ref) continue;
        }
        const bool shouldRun = node.IsLive() && node.activeInHierarchy_ && c->enabled_ && c->awake_;
        if (shouldRun && !c->running_) {
            // Set before OnEnable, so a refresh made from inside the callback finds the change
            // done and does not repeat it.
            c->running_ = true;
            AddRunning(*c);
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                startQueue_.push_back(c);
            }
            c->OnEnable();
        } else if (!shouldRun && c->running_) {
            c->running_ = false;
            RemoveRunning(*c);
            // Routines stop with their node, not when only the component is switched off.
            if (!node.IsLive() || !node.activeInHierarchy_) StopRoutines(*c);
            c->OnDisable();
        }
    }
}

// --- destruction -------------------------------------------------------------------------

void Engine::Destroy(SceneNode* node) {
    if (!node || node->destroyPending_) return;
    if (!node->IsLive()) {
        Log::Error("Destroy: '" + node->Path() + "' is not in a scene (a template cannot be destroyed)");
        return;
    }
    // The flag turns later calls away, and the queue holds a Ref, so a node that goes earlier with
    // its parent is simply skipped.
    node->destroyPending_ = true;
    destroyNodes_.push_back(node);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.push_back(component);
}

void Engine::ProcessDestroyQueue() {
    // Callbacks may queue more, so this goes on until both queues are empty. Each is swapped out
    // first, because adding to a vector while it is walked would break the loop.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        auto nodes = nodeRefScratch_.Take();
        nodes->swap(destroyNodes_);
        for (auto& ref : *nodes)
            if (SceneNode* n = ref.Get()) DestroyImmediate(*n);
        auto components = refScratch_.Take();
        components->swap(destroyComponents_);
        for (auto& ref : *components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
    }
}

// Two passes, so the running components of the subtree get OnDisable before the first OnDestroy.
// Both follow document order, not execution order.
void Engine::DestroyImmediate(SceneNode& node) {
    Ref<SceneNode> self(&node);
    node.destroyPending_ = true;
    auto components = componentScratch_.Take();
    CollectComponents(node, *components);
    auto refs = refScratch_.Take();
    refs->assign(components->begin(), components->end());
    for (auto& ref : *refs) {
        Component* c = ref.Get();
        if (!c) continue;
        c->destroyPending_ = true;
        StopRoutines(*c);
        if (c->running_) {
            c->running_ = false;
            RemoveRunning(*c);
            c->OnDisable();
        }
    }
    for (auto& ref : *refs)
        if (Component* c = ref.Get(); c && c->awake_) c->OnDestroy();
    // A callback may have destroyed this node already; node must not be touched then.
    if (!self) return;
    std::unique_ptr<SceneNode> owned = node.DetachFromParent();
    owned.reset();
}

void Engine::DestroyComponentNow(Component& c) {
    StopRoutines(c);
    if (c.running_) {
        c.running_ = false;
        RemoveRunning(c);
        c.OnDisable();
    }
    if (c.awake_) c.OnDestroy();
    SceneNode& node = *c.node_;
    auto& list = node.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        list.erase(it);  // destroys c
        ++node.componentsVersion_;
    }
}

// --- routines ----------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    // Release hands the coroutine over, so from here on each way out has to destroy it or put it
    // on a stack.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner.node_ || !owner.node_->IsLive() || !owner.node_->ActiveInHierarchy() ||
        owner.destroyPending_) {
        Log::Error("StartCoroutine: '" + (owner.node_ ? owner.node_->Path() : std::string("?")) +
                   "' is inactive, so the routine cannot start");
        handle.destroy();
        return {};
    }
    std::unique_ptr<RoutineEntry> entry;
    if (spareRoutines_.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
    }
    entry->id = RoutineId{++nextRoutineId_};
    entry->owner = &owner;
    entry->stack.push_back(handle);
    // Refers to the entry on the heap, so it stays valid when the routine starts others and
    // routines_ reallocates.
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    const RoutineId id = e.id;
    // The first stretch runs inside this call, up to the first wait. If it ends there,
    // ResumeRoutines removes the entry later.
    if (ResumeEntry(e)) e.stopped = true;
    return id;
}

// Returns true when nothing is left on the stack. With parent P waiting for child C, the stack
// goes from [P] to [P, C]; C runs at once, and when done it is popped and P goes on in the same
// call.
bool Engine::ResumeEntry(RoutineEntry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopped) {
        Routine::Handle h = e.stack.back();
        h.promise().wait = WaitKind::None;
        h.resume();
        // Looked at before done(), as DestroyFrames below destroys the whole stack, h included; h
        // must not be destroyed twice.
        if (e.stopped) break;
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            continue;  // the parent goes on in the same frame
        }
        if (h.promise().wait == WaitKind::Child) {
            e.stack.push_back(h.promise().child);
            h.promise().child = nullptr;
            continue;
        }
        break;
    }
    e.running = false;
    if (e.stopped) e.DestroyFrames();
    return e.stack.empty();
}

// Entries stay in routines_, since ResumeRoutines may be walking it. A routine that stops itself
// is still executing, so ResumeEntry destroys its frames once it suspends.
void Engine::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id && !e->stopped) {
            e->stopped = true;
            if (!e->running) e->DestroyFrames();
        }
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (!e->stopped && e->owner.Get() == &owner) {
            e->stopped = true;
            if (!e->running) e->DestroyFrames();
        }
}

size_t Engine::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e->stopped && !e->stack.empty()) ++n;
    return n;
}

void Engine::ResumeRoutines(bool endOfFrame) {
    const uint64_t frame = time_.frameCount;
    // A small tolerance keeps float frame steps from missing an exact deadline by a frame.
    constexpr double kEpsilon = 1e-5;
    // Routines started during this pass lie beyond count; they have already run to their first
    // wait and are left for the next pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || e.stack.empty()) continue;
        if (!e.owner) {
            e.stopped = true;
            e.DestroyFrames();
            continue;
        }
        auto& p = e.stack.back().promise();
        bool ready = false;
        // A timed wait begun in frame 10 ends in frame 11 at the earliest. EndOfFrame skips this
        // test and can end in the same frame.
        const bool later = frame > p.suspendFrame;
        switch (p.wait) {
            case WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitKind::NextFrame:
                ready = !endOfFrame && later;
                break;
            case WaitKind::Seconds:
                // With until at 1.0 and time at 0.999995, the sum 1.000005 passes; without the
                // tolerance the routine would wait another frame.
                ready = !endOfFrame && later && time_.time + kEpsilon >= p.until;
                break;
            case WaitKind::RealSeconds:
                ready = !endOfFrame && later && time_.unscaledTime + kEpsilon >= p.until;
                break;
            case WaitKind::Until:
                // The earlier tests keep the condition from being called in the end-of-frame pass.
                // A missing condition counts as met.
                ready = !endOfFrame && later && (!p.condition || p.condition());
                break;
            case WaitKind::None:
                ready = !endOfFrame;
                break;
            case WaitKind::Child:
                break;
        }
        if (ready && ResumeEntry(e)) e.stopped = true;
    }
    // Ended entries go to the spares, the others keep their order.
    constexpr size_t kMostSpares = 64;
    size_t kept = 0;
    // With A and C ended in [A, B, C, D], B is swapped into slot 0 and D into slot 1, and the
    // resize to 2 drops the empty tail.
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::unique_ptr<RoutineEntry>& e = routines_[i];
        if (e->stopped && !e->running) {
            e->owner = nullptr;
            e->stack.clear();
            e->stopped = false;
            if (spareRoutines_.size() < kMostSpares) spareRoutines_.push_back(std::move(e));
            e.reset();
        } else {
            std::swap(routines_[kept++], e);
        }
    }
    routines_.resize(kept);
}

}  // namespace Platform
