#pragma once
// Owns every tween, sequence and delayed call of an engine and advances them once a frame,
// in the Update phase (after the components' Update and the routines):
//   Engine::Current().GetSystem<TweenManager>()
// Game code rarely talks to it: it makes tweens with Tweens::..., TweenSequence and
// DelayedCall, and steers them through their handles.
//
// What game code can count on:
// - A tween made during a frame's updates takes that frame's time; one made by a tween
//   callback starts on the next update. Nothing, not even a zero-length tween or delayed
//   call, completes inside the call that made it.
// - Start values are read when a tween starts (after its delay), not when it is made.
// - Callbacks may make, kill or complete tweens, their own included.
// - A tween whose node (or linked object) is gone is dropped before it touches it again,
//   and none of its callbacks run after that.
// - Steady stepping allocates nothing: slots are reused, and callbacks are stored once,
//   when they are set.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenControl.h"

#include <deque>
#include <functional>
#include <vector>

namespace Platform {

class SceneNode;

class TweenManager : public EngineSystem {
public:
    // What a tween drives. Value tweens go through a getter and a setter; the rest work on
    // their target node.
    enum class Kind : uint8_t {
        Value,
        Position,
        LocalPosition,
        Scale,
        Rotation,
        LocalRotation,
        Jump,
        LocalJump,
        ShakeScale,
        Call,
        Sequence
    };
    // How rotation tweens turn: towards a quaternion, towards Euler angles by the shortest
    // way, or through the Euler angles themselves (so 505 degrees is more than a full turn).
    enum class Turn : uint8_t { Quaternion, Shortest, Euler };
    enum class State : uint8_t { Free, Alive, Done, Killed };

    // One place on a sequence's timeline: a tween (an entry owned by the sequence) or a callback.
    struct Item {
        double at = 0;
        double span = 0;
        uint32_t child = 0;
        uint64_t childSerial = 0;  // 0 for a callback
        bool fired = false;        // the callback ran in this pass
        std::function<void()> callback;
    };

    // The manager's record of one tween, sequence or delayed call. Filled by Tweens and the
    // handle calls; game code never sees it.
    struct Entry {
        uint32_t index = 0;
        uint64_t serial = 0;
        Kind kind = Kind::Value;
        State state = State::Free;
        Turn turn = Turn::Quaternion;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        uint8_t axes = 7;      // position tweens: which of x, y, z they drive
        bool hasFrom = false;  // value tweens: `from` was given, not read from the getter
        bool relative = false;
        bool realTime = false;
        bool paused = false;
        bool started = false;   // start values read, OnStart ran
        bool ending = false;    // in its last step: a second Complete is a no-op
        bool nested = false;    // owned by the sequence `parent`
        bool passDone = false;  // nested: finished in the sequence's current pass
        bool fadeOut = true;    // shakes: the strength falls to 0 towards the end
        int loops = 1;          // -1: for ever
        int loopIndex = 0;      // the pass last shown
        int count = 1;          // jumps: hops; shakes: shakes per second
        float param = 0;        // jumps: height; shakes: randomness in degrees
        double duration = 0;    // one pass (sequences: the length of the timeline)
        float delay = 0;
        double time = 0;    // since the tween was made, its delay included
        double cursor = 0;  // sequences: position in the current pass
        double lastAt = 0;  // sequences: where the last tween was appended or inserted
        uint32_t parent = 0;
        uint32_t seed = 0;
        Vec4 from{0}, to{0};
        Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
        Ref<SceneNode> target;
        Ref<Object> link;
        std::function<Vec4()> get;
        std::function<void(const Vec4&)> set;
        std::function<void()> onStart, onUpdate, onComplete;
        std::vector<Item> items;
    };

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current engine, made on first use.
    static TweenManager& Get();
    // Null when there is no engine or it never made a tween (handles are inert then).
    static TweenManager* Find();

    void OnFrame(FramePhase phase) override;
    // Advances everything by one frame's scaled and real seconds.
    void Step(float scaledDelta, float realDelta);

    // Tweens, sequences and delayed calls alive (not finished, not killed).
    size_t ActiveCount() const;
    // Every tween that targets `target` or is linked to it, also inside sequences.
    void Kill(const Object* target, bool complete);
    void KillAll(bool complete);

    // --- used by Tweens, the handles and the sequences ------------------------------------
    Entry& Create(Kind kind, float duration, SceneNode* target);
    static TweenHandle HandleOf(const Entry& e) { return {e.index, e.serial}; }
    // The alive entry a handle names, or null.
    Entry* Resolve(TweenHandle handle);
    void KillEntry(Entry& e, bool complete);
    void CompleteEntry(Entry& e);
    // Swaps a stored callback; one replaced while it runs is swapped when it returns.
    void Replace(std::function<void()>& slot, std::function<void()> callback);
    void Insert(TweenHandle sequence, double at, bool atLastTween, TweenHandle tween, const char* what);
    void InsertCallback(TweenHandle sequence, double at, std::function<void()> callback, const char* what);
    void AppendInterval(TweenHandle sequence, float seconds, bool prepend, const char* what);

private:
    struct Pass {
        int loop = 0;
        double t = 0;  // linear progress in the pass, 0..1
        bool last = false;
    };

    static float Sanitize(float seconds, const char* what);
    Entry* BuildableSequence(TweenHandle sequence, const char* what);
    void AddItem(Entry& sequence, Item item);
    void Compact();
    void Free(uint32_t index);
    void Drop(Entry& e);
    static bool Running(const Entry& e);
    static bool LinksAlive(const Entry& e);
    static bool Targets(const Entry& e, const Object* target);
    static double Span(const Entry& e);
    void Advance(Entry& e, double time, bool toEnd);
    void AdvanceSequence(Entry& s, double time, bool toEnd);
    bool Begin(Entry& e);
    void Finish(Entry& e);
    bool Invoke(Entry& e, const std::function<void()>& callback);
    static Pass PassAt(const Entry& e, double played, bool toEnd);
    bool Capture(Entry& e);
    bool Pose(Entry& e, const Pass& pass);
    bool Apply(Entry& e, float eased, float linear);
    static Vec3 ShakeOffset(const Entry& e, float t);
    static bool Forward(const Entry& s, int loop);
    bool RunPassTo(Entry& s, double position);
    void StartPass(Entry& s);
    void KillMatching(std::vector<uint32_t>& list, const Object* target, bool all, bool complete);

    Engine* engine_ = nullptr;
    std::deque<Entry> entries_;      // stable addresses: a callback may add entries while one runs
    std::vector<uint32_t> active_;   // top-level entries being stepped
    std::vector<uint32_t> pending_;  // made since the last step began
    std::vector<uint32_t> free_;
    std::vector<const std::function<void()>*> calling_;  // callbacks running now, innermost last
    struct Deferred {
        std::function<void()>* slot;
        std::function<void()> callback;
    };
    std::vector<Deferred> deferred_;  // replacements of callbacks that were running
};

}  // namespace Platform
