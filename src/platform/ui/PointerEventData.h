#pragma once
// What a pointer event tells its handler: which finger, where it is on screen (pixels,
// y up), where it went down, and what it pressed and drags.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Platform {

class SceneNode;

struct PointerEventData {
    int pointerId = 0;            // 0 is the first finger (the mouse on desktop)
    Vec2 position{0};             // screen pixels, lower left origin
    Vec2 delta{0};                // movement since the last event of this pointer
    Vec2 pressPosition{0};        // where the pointer went down
    Ref<SceneNode> pointerPress;  // the node that took the press (null once a drag cancelled it)
    Ref<SceneNode> pointerDrag;   // the node that takes the drag, if any
    Ref<SceneNode> hitNode;       // the topmost node under the pointer at this event
    bool dragging = false;
    bool eligibleForClick = false;
    // A press handler clears this to start dragging at the first movement (sliders do).
    bool useDragThreshold = true;
};

}  // namespace Platform
