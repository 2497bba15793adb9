#pragma once
// Timed routines: C++20 coroutines owned by a component.
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
// A routine runs at once up to its first wait; later steps resume after the frame's
// Update calls (EndOfFrame waits resume after drawing). Awaiting another Routine runs it
// to its end first.
#include "platform/core/RoutineFrames.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// A result that arrives on a later frame (a scene load, a review flow).
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}
    bool IsDone() const { return state_->done; }
    float Progress() const { return state_->progress; }
    void SetProgress(float p) { state_->progress = p; }
    void Complete() {
        state_->done = true;
        state_->progress = 1.0f;
    }

private:
    struct State {
        bool done = false;
        float progress = 0.0f;
    };
    std::shared_ptr<State> state_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;           // Seconds / RealSeconds: the time to resume at
        uint64_t suspendFrame = 0;  // never resumes in the frame it suspended in
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames come from pooled memory: starting a routine in play allocates nothing.
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { RoutineFrames::Release(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // co_await on a Routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace RoutineDetail {
uint64_t FrameCount();
double ScaledTime();
double RealTime();
}  // namespace RoutineDetail

struct Seconds {
    // Constructors, not aggregates: clang 14 (the fuzz build) cannot make an aggregate from
    // parentheses, as the game writes Seconds(t).
    constexpr Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = WaitKind::Seconds;
        p.until = RoutineDetail::ScaledTime() + seconds;
        p.suspendFrame = RoutineDetail::FrameCount();
    }
    void await_resume() const noexcept {}
};

struct RealSeconds {
    constexpr RealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = WaitKind::RealSeconds;
        p.until = RoutineDetail::RealTime() + seconds;
        p.suspendFrame = RoutineDetail::FrameCount();
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().suspendFrame = RoutineDetail::FrameCount();
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().suspendFrame = RoutineDetail::FrameCount();
    }
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = std::move(predicate);
        h.promise().suspendFrame = RoutineDetail::FrameCount();
    }
    void await_resume() const noexcept {}
};

inline Until WaitFor(const AsyncOperation& op) {
    return Until{[op] { return op.IsDone(); }};
}

}  // namespace Platform
