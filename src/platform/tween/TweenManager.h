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

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class SceneNode;
struct TweenEntry;  // the manager's record of one tween, private to the tween module

class TweenManager : public EngineSystem {
public:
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

    // --- used by Tweens, the handles and the sequences (with TweenEntry.h) ----------------
    // A fresh entry, stepped from the next step on; the caller sets its kind.
    TweenEntry& Create(float duration, SceneNode* target);
    static TweenHandle HandleOf(const TweenEntry& e);
    // The alive entry a handle names, or null.
    TweenEntry* Resolve(TweenHandle handle);
    void KillEntry(TweenEntry& e, bool complete);
    void CompleteEntry(TweenEntry& e);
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
    TweenEntry& At(uint32_t index) { return *entries_[index]; }
    TweenEntry* BuildableSequence(TweenHandle sequence, const char* what);
    void Compact();
    void Free(uint32_t index);
    void Drop(TweenEntry& e);
    static bool Running(const TweenEntry& e);
    static bool LinksAlive(const TweenEntry& e);
    static bool Targets(const TweenEntry& e, const Object* target);
    static double Span(const TweenEntry& e);
    void Advance(TweenEntry& e, double time, bool toEnd);
    void AdvanceSequence(TweenEntry& s, double time, bool toEnd);
    bool Begin(TweenEntry& e);
    void Finish(TweenEntry& e);
    bool Invoke(TweenEntry& e, const std::function<void()>& callback);
    static Pass PassAt(const TweenEntry& e, double played, bool toEnd);
    static bool Capture(TweenEntry& e);
    static bool Pose(TweenEntry& e, const Pass& pass);
    static bool Forward(const TweenEntry& s, int loop);
    bool RunPassTo(TweenEntry& s, double position);
    void StartPass(TweenEntry& s);
    void KillMatching(std::vector<uint32_t>& list, const Object* target, bool all, bool complete);

    Engine* engine_ = nullptr;
    // Each entry on its own, so its address stays put while a callback adds entries.
    std::vector<std::unique_ptr<TweenEntry>> entries_;
    std::vector<uint32_t> active_;   // top-level entries being stepped
    std::vector<uint32_t> pending_;  // made since the last step began
    // Whether an entry stopped or became nested since the last compaction: until one does
    // and nothing is pending, every active entry stays and the walk is skipped.
    bool compactDue_ = false;
    std::vector<uint32_t> free_;
    std::vector<const std::function<void()>*> calling_;  // callbacks running now, innermost last
    struct Deferred {
        std::function<void()>* slot;
        std::function<void()> callback;
    };
    std::vector<Deferred> deferred_;  // replacements of callbacks that were running
};

}  // namespace Platform
