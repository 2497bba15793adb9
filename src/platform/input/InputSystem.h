#pragma once
// Turns a touch source's events into the frame's touches, at the start of every frame
// (before Start and Update), so every component sees the same touches all frame.
//
// Phases follow the usual rules: a touch is Began in its first frame, then Moved or
// Stationary, and Ended or Canceled in its last frame, after which it is gone. A finger
// that goes down and up within one frame still shows Began for a frame and Ended in the
// next, so a quick tap is never lost. Touches are listed in the order they began: the
// first finger down stays first while it lasts.
#include "platform/core/Engine.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchSource.h"

#include <memory>
#include <vector>

namespace Platform {

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void OnFrame(FramePhase phase) override;

    // Replaces the source; touches that are down are cancelled on the next frame.
    template <class T>
    T& SetSource(std::unique_ptr<T> source) {
        T& ref = *source;
        ReplaceSource(std::move(source));
        return ref;
    }
    TouchSource* Source() const { return source_.get(); }

    // Every touch that is down ends as Canceled on the next frame (focus lost, the app
    // going to the background).
    void CancelAll() { cancelAll_ = true; }

    const std::vector<Touch>& Touches() const { return touches_; }
    // Where the first finger was last seen, in pixels.
    Vec2 LastPosition() const { return lastPosition_; }

private:
    void ReplaceSource(std::unique_ptr<TouchSource> source);
    void ProcessFrame();
    void Apply(const TouchEvent& event);
    Touch* Find(int fingerId);

    std::unique_ptr<TouchSource> source_;
    std::vector<Touch> touches_;
    std::vector<TouchEvent> events_;
    std::vector<TouchEvent> deferred_;  // events held back to the next frame
    Vec2 lastPosition_{0, 0};
    bool cancelAll_ = false;
};

}  // namespace Platform
