/*
 * Relates the value to a handle that covers part of the track: the value runs over the room the
 * handle leaves free, so 0 and 1 put it flush with either end.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace furrow {

float Scrollbar::Constrain(float v) const {
    v = Mathf::Clamp01(v);
    if (numberOfSteps < 2) return v;
    float steps = static_cast<float>(numberOfSteps - 1);
    // Three steps give stops at 0, 0.5 and 1: 0.7 becomes 1.4, rounds to 1 and yields 0.5.
    return std::round(v * steps) / steps;
}

void Scrollbar::SetFromFraction(float t) {
    float s = Mathf::Clamp01(size);
    // With size 0.2, fraction 0.1 gives 0 and 0.9 gives 1; SetValue clamps anything beyond. A
    // handle filling the track has no room to move, so the value is 0.
    SetValue(s < 1 ? (t - s / 2) / (1 - s) : 0);
}

void Scrollbar::LateUpdate() {
    Selectable::LateUpdate();
    float s = Mathf::Clamp01(size), from = value() * (1 - s);
    if (RectTransform* handle = handleRect.get()) Span(*handle, from, from + s);
}

} // namespace furrow
