#pragma once
// Results a platform service promises for a later frame: an SDK finishing its start-up, a
// review flow coming back. Phones deliver such results on the main thread some frames
// after the request, never inside the call that asked; the desktop services and the fakes
// keep that promise so the game meets the same order everywhere.
#include "platform/core/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class DeferredCalls : public EngineSystem {
public:
    // Runs `call` early in the next frame of the current engine. A call whose `owner` is
    // gone by then is dropped, so a service replaced in the meantime is never touched.
    // Without an engine there is no later frame: reported, dropped, false.
    static bool PostNextFrame(std::function<void()> call);
    static bool PostNextFrame(std::function<void()> call, std::weak_ptr<void> owner);

    void OnFrame(FramePhase phase) override;
    // Before input: the platform's callbacks come first in a frame, like its other events.
    int SystemOrder() const override { return -100; }
    size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        uint64_t frame = 0;  // the frame it was posted in; it runs in a later one
        std::function<void()> call;
        std::weak_ptr<void> owner;
        bool owned = false;
    };
    static bool Post(Pending pending);

    std::vector<Pending> pending_;
    std::vector<Pending> due_;
};

}  // namespace Platform
