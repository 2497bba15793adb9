#pragma once
// Tells which shadow casters stand still, so their shadows can be drawn once into a map that
// is kept, and says when that map is out of date. Each frame: BeginFrame(), Observe() every
// caster (the same caster may come under the same key in every frame), then EndFrame().
// A caster counts as still once its placement, mesh and dissolve have stayed the same for a
// while; one that has moved after that waits longer before it counts again, so a caster that
// stops and starts does not redraw the kept map over and over. No GL: it only keeps records.
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace Platform {

class StillCasterTracker {
public:
    // Frames a new caster must stay put before it is kept; longer for one seen moving.
    static constexpr int kStillFrames = 30;
    static constexpr int kStillFramesAfterMoving = 240;

    StillCasterTracker() { records_.reserve(1024); }

    void BeginFrame() { ++frame_; }
    // Whether the caster belongs in the kept map this frame (false: draw it with the moving).
    // `serial` tells a new caster from a gone one that had the same address: a new one waits
    // as new casters do, not as one that moved.
    bool Observe(const void* caster, const Mat4& world, const void* mesh, uint64_t meshVersion,
                 float dissolve, uint64_t serial = 0);
    // Forgets the casters not observed this frame, and returns whether the kept map is out of
    // date: a kept caster moved, went, or a caster has just become still.
    bool EndFrame();
    // Everything counts as new again, and the kept map as out of date.
    void Reset();

private:
    struct Record {
        const void* caster;
        uint64_t serial;
        Mat4 world;
        const void* mesh;
        uint64_t meshVersion;
        float dissolve;
        int stillFrames;
        bool moved;  // seen moving once
        bool kept;   // drawn in the kept map
        uint64_t seen;
    };
    std::vector<Record> records_;  // by caster address
    uint64_t frame_ = 0;
    bool changed_ = true;
};

}  // namespace Platform
