/*
 * Draws all its random values from one shared four-word state through Next, so each draw shifts
 * the sequence for later callers. The same seed and the same order of calls repeat the same
 * values.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace furrow {

std::uint32_t Random::s_[4] = {123456789u, 362436069u, 521288629u, 88675123u};

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the state the way a linear congruential step does.
    s_[0] = seed;
    for (int i = 1; i < 4; ++i)
        s_[i] = 1812433253u * s_[i - 1] + 1u;
    // From a state of all zeros Next would return zero for ever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::Next() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the subtraction from overflowing int. Range(-3, 4) has span 7, so a
    // draw of 10 gives -3 + 3 = 0.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float Random::value() { return static_cast<float>(Next() & 0x7fffff) / static_cast<float>(0x7fffff); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
    float a = value() * 6.2831853f;
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = value() * 6.2831853f;
    float r = std::sqrt(1 - z * z);
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

} // namespace furrow
