/*
 * Measures the angle between two vectors in degrees, giving 0 when the product of their lengths is
 * nearly zero.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <numbers>

namespace furrow {

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace furrow
