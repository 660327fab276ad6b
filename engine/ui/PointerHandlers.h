#pragma once
#include "engine/math/Vector2.h"

namespace furrow {

// What a pointer event carries. The mouse is pointer -1, fingers are their
// finger ids. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    static constexpr int kMouse = -1;
    int pointerId = kMouse;
    Vector2 position;
    // Since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    bool dragging = false;
};

// Components receive pointer events by deriving from these. The event
// system sends each event to the nearest object, from the one hit up to
// the canvas, that has a component taking it; every such component of that
// object receives it, if it is active and enabled.
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
// Sent to the object that took the down event, wherever the pointer is then.
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Down and up on the same object.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// A drag starts once the pointer has moved past the event system's
// threshold, or at the first move for handlers that say so.
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual bool usesDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace furrow
