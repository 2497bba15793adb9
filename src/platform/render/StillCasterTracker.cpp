/*
 * Keeps one record per shadow caster, sorted by address, and counts the frames in which nothing
 * about it changed. Observe compares a caster with its record and decides whether it is kept;
 * anything that alters the kept set raises changed_, which EndFrame reports and clears.
 */
#include "platform/render/StillCasterTracker.h"

#include <algorithm>

namespace Platform {

bool StillCasterTracker::Observe(const void* caster, const Mat4& world, const void* mesh,
                                 uint64_t meshVersion, float dissolve, uint64_t serial) {
    // Finds the record, or the place where inserting one keeps the order.
    auto it = std::lower_bound(records_.begin(), records_.end(), caster,
                               [](const Record& r, const void* key) { return r.caster < key; });
    if (it == records_.end() || it->caster != caster) {
        records_.insert(it,
                        Record{caster, serial, world, mesh, meshVersion, dissolve, 0, false, false, frame_});
        return false;
    }
    Record& r = *it;
    // Another object now has this address; if the old one was kept, its shadow must leave the map.
    if (r.serial != serial) {
        if (r.kept) changed_ = true;
        r = Record{caster, serial, world, mesh, meshVersion, dissolve, 0, false, false, frame_};
        return false;
    }
    r.seen = frame_;
    const bool same =
        r.mesh == mesh && r.meshVersion == meshVersion && r.dissolve == dissolve && r.world == world;
    if (!same) {
        if (r.kept) changed_ = true;
        // Setting `moved` restarts the count with the longer wait.
        r = Record{caster, serial, world, mesh, meshVersion, dissolve, 0, true, false, frame_};
        return false;
    }
    // The first sighting stores 0, so a new caster is kept from its 31st unchanged frame in a row.
    if (!r.kept && ++r.stillFrames >= (r.moved ? kStillFramesAfterMoving : kStillFrames)) {
        r.kept = true;
        changed_ = true;
    }
    return r.kept;
}

bool StillCasterTracker::EndFrame() {
    // remove_if preserves the order of the survivors, which the binary search needs.
    const auto gone = std::remove_if(records_.begin(), records_.end(), [this](const Record& r) {
        if (r.seen == frame_) return false;
        if (r.kept) changed_ = true;
        return true;
    });
    records_.erase(gone, records_.end());
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

void StillCasterTracker::Reset() {
    records_.clear();
    changed_ = true;
}

}  // namespace Platform
