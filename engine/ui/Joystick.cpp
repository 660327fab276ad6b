/*
 * Turns drags on the knob into input axis values. Place does the moving and the publishing; the
 * pointer-down handler must first store the grab point that OnDrag measures from.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

void Joystick::OnEnable() {
    if (auto* rt = GetComponent<RectTransform>()) rest_ = rt->anchoredPosition;
    Place({});
}

// Zeroes the axes, which would otherwise keep their last pushed value.
void Joystick::OnDisable() { Place({}); }

void Joystick::Recentre() {
    if (auto* rt = GetComponent<RectTransform>()) rest_ = rt->anchoredPosition;
    Place({});
}

void Joystick::OnPointerDown(const PointerEventData& e) { grab_ = e.position; }

void Joystick::OnPointerUp(const PointerEventData&) { Place({}); }

void Joystick::OnDrag(const PointerEventData& e) {
    auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    // The grab is in pixels: at scale 2, an 80 pixel drag moves the knob 40 units.
    Place((e.position - grab_) / canvas->scaleFactor());
}

void Joystick::Place(Vector2 offset) {
    bool h = axesToUse != Axes::OnlyVertical, v = axesToUse != Axes::OnlyHorizontal;
    // Axes are clamped separately: with range 100, (150, 30) becomes (100, 30) and the value (1,
    // 0.3).
    offset = {h ? Mathf::Clamp(offset.x, -movementRange, movementRange) : 0,
              v ? Mathf::Clamp(offset.y, -movementRange, movementRange) : 0};
    if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = rest_ + offset;
    value_ = movementRange > 0 ? offset / movementRange : Vector2::zero();
    if (h) Input::SetVirtualAxis(horizontalAxisName, value_.x);
    if (v) Input::SetVirtualAxis(verticalAxisName, value_.y);
}

} // namespace furrow
