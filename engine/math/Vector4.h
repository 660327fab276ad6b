/*
 * Holds four floats and converts from a Vector3 with a w, or from a colour on explicit request.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace furrow {

// Four floats, for shader parameters and homogeneous points.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}

    // Drops w without dividing by it, so a caller with a projected point must divide first.
    constexpr Vector3 xyz() const { return {x, y, z}; }
    constexpr bool operator==(const Vector4&) const = default;
};

} // namespace furrow
