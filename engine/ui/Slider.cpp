#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace furrow {

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float before = value();
    value_ = Constrain(v);
    if (value_ == before) return;
    InvokeAll(onValueChangedCalls);
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    float t = normalizedValue();
    int axis = vertical() ? 1 : 0;
    auto set = [axis](Vector2& v, float x) { (axis ? v.y : v.x) = x; };
    if (RectTransform* fill = fillRect.get()) {
        set(fill->anchorMin, reversed() ? 1 - t : 0);
        set(fill->anchorMax, reversed() ? 1 : t);
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed() ? 1 - t : t;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // Along the area the fill or the handle moves in, or the slider itself.
    const RectTransform* area = GetComponent<RectTransform>();
    for (RectTransform* part : {fillRect.get(), handleRect.get()}) {
        if (!part) continue;
        if (Transform* parent = part->transform().parent())
            if (auto* rt = parent->gameObject().GetComponent<RectTransform>()) {
                area = rt;
                break;
            }
    }
    if (!area) return;
    Rect r = area->rect();
    Vector2 local = area->ScreenToLocal(screen);
    float t = vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                         : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

} // namespace furrow
