/*
 * Defines an integer pair with value semantics for addressing grid cells. Integer arithmetic stays
 * in cells, while scaling by a float or calling vector2() leaves the grid and gives a Vector2
 * without rounding.
 */
#pragma once
#include "engine/math/Vector2.h"

#include <cstdint>
#include <string>

namespace furrow {

// A cell of the fog grid.
struct Vector2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    // Each component to the nearest integer, halves to even.
    Vector2i(float x_, float y_);

    static constexpr Vector2i zero() { return {0, 0}; }
    static constexpr Vector2i one() { return {1, 1}; }

    // Computed in 32 bits: it fits while both components stay within 32767 either way.
    constexpr std::int32_t sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    std::int32_t manhattanMagnitude() const { return (x < 0 ? -x : x) + (y < 0 ? -y : y); }
    Vector2 vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // 0 is x, any other index y.
    constexpr std::int32_t operator[](int i) const { return i == 0 ? x : y; }
    // Equal cells hash alike, but so do mirrored ones: (3, 5) and (5, 3) both give 6, and a cell
    // with x equal to y gives 0.
    std::size_t hash() const { return static_cast<std::size_t>(static_cast<std::uint32_t>(x ^ y)); }
    std::string ToString() const;

    constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2i operator*(std::int32_t k) const { return {x * k, y * k}; }
    Vector2 operator*(float k) const { return {static_cast<float>(x) * k, static_cast<float>(y) * k}; }
    constexpr bool operator==(const Vector2i&) const = default;
};

} // namespace furrow
