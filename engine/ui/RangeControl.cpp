/*
 * Turns a press or drag into a fraction of the area's length and hands it to the subclass's
 * SetFromFraction, whose value comes back through SetValue to be constrained and announced. Span
 * goes the other way, placing a part by fractions through its anchors. Both apply direction, so
 * subclasses work with fractions that run from the control's start to its end.
 */
#include "engine/ui/RangeControl.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace furrow {

namespace {
bool Vertical(RangeControl::Direction d) {
    return d == RangeControl::Direction::BottomToTop || d == RangeControl::Direction::TopToBottom;
}
bool Reversed(RangeControl::Direction d) {
    return d == RangeControl::Direction::RightToLeft || d == RangeControl::Direction::TopToBottom;
}
} // namespace

void RangeControl::SetValue(float v) {
    float before = value();
    value_ = Constrain(v);
    // Compares constrained values, so dragging about within one step of a stepped control notifies
    // nobody.
    if (value_ == before) return;
    InvokeAll(onValueChangedCalls);
    onValueChanged.Invoke(value_);
}

const RectTransform* RangeControl::Area() const {
    if (RectTransform* h = handleRect.get())
        if (Transform* parent = h->transform().parent())
            if (auto* rt = parent->gameObject().GetComponent<RectTransform>()) return rt;
    return GetComponent<RectTransform>();
}

void RangeControl::Span(RectTransform& part, float from, float to) const {
    // A reversed direction mirrors the span: 0 to 0.3 becomes 0.7 to 1. The old from is kept
    // because it is overwritten before to is computed.
    if (Reversed(direction)) {
        float f = from;
        from = 1 - to;
        to = 1 - f;
    }
    // Only the anchors along the control's axis change; those across it stay as the scene set
    // them.
    if (Vertical(direction)) {
        part.anchorMin.y = from;
        part.anchorMax.y = to;
    } else {
        part.anchorMin.x = from;
        part.anchorMax.x = to;
    }
}

void RangeControl::SetFromPointer(Vector2 screen) {
    const RectTransform* area = Area();
    if (!area) return;
    Rect r = area->rect();
    Vector2 local = area->ScreenToLocal(screen);
    // The rectangle's origin is the pivot, so its lower edge is subtracted first. With r.x -100
    // and width 200, a local x of 50 gives 0.75, or 0.25 when reversed. An area without length
    // gives 0 instead of a division by zero.
    float t = Vertical(direction) ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                                  : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    t = Mathf::Clamp01(t);
    SetFromFraction(Reversed(direction) ? 1 - t : t);
}

void RangeControl::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void RangeControl::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

} // namespace furrow
