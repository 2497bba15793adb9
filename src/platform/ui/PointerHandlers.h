#pragma once
// The pointer events a component can take, each an interface of its own so a component
// says which ones it wants by deriving from them:
//   class ButtonAnimator : public Component, public IPointerDownHandler, public IPointerUpHandler
// An event goes to the topmost node under the pointer and, when that node has no
// component that takes it, on up through the parents to the first that does; every
// taking component of that node receives it.
//   down  the finger goes down on the node
//   up    the finger that went down on the node comes up, wherever it is then
//   click down and up on the same node, with no drag in between that took the press away
//   begin drag / drag / end drag  the finger moves past the drag threshold and on
#include "platform/ui/PointerEventData.h"

namespace Platform {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Platform
