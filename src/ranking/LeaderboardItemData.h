#pragma once
// One slot of the board: its number when it was recorded and the local position, in the
// list container, where a row rests on it.
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace UI::Leaderboard {

struct LeaderboardItemData {
    int32_t index = 0;                 // the slot's number when recorded; 0
    Platform::Vec3 position{0, 0, 0};  // where a row rests, local to the list; the origin

    void Reflect(Platform::FieldVisitor& v) {
        v("index", index);
        v("position", position);
    }
};

}  // namespace UI::Leaderboard
