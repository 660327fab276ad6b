#pragma once
#include "engine/math/Vector2.h"

namespace furrow {

// Smooth random wander in -1..1: Perlin noise walked along the diagonal
// from a random seed at a given speed.
struct Noise {
    Vector2 seed;
    float speed = 1;

    explicit Noise(float speed);
    // Steps by dt seconds and returns the new value.
    float Update(float dt);
};

} // namespace furrow
