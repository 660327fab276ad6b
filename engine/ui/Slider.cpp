/*
 * Keeps a value between two limits and shows it as a fraction of the way from minValue to
 * maxValue. Pointer fractions come in through SetNormalizedValue, and LateUpdate turns the value
 * back into a fraction to place the fill and handle.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace furrow {

float Slider::Constrain(float v) const {
    // The limits may be given in falling order, with minValue 10 and maxValue 0 for a slider that
    // starts at 10. Clamping needs them sorted, while the fraction uses them as given.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by.
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

const RectTransform* Slider::Area() const {
    // The fill's area ("Fill Area") when there is no handle.
    if (!handleRect)
        if (RectTransform* fill = fillRect.get())
            if (Transform* parent = fill->transform().parent())
                if (auto* rt = parent->gameObject().GetComponent<RectTransform>()) return rt;
    return RangeControl::Area();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) Span(*fill, 0, t);
    // Both anchors meet at one point, so the handle keeps its own size along the axis. In a range
    // of 0 to 10, value 3 spans the fill from 0 to 0.3 and puts the handle at 0.3.
    if (RectTransform* handle = handleRect.get()) Span(*handle, t, t);
}

} // namespace furrow
