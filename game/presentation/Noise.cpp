/*
 * Samples Perlin noise at a moving point.
 */
#include "game/presentation/Noise.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace furrow {

Noise::Noise(float s) : speed(s) {
    float x = Random::value();
    seed = {x, Random::value()};
}

float Noise::Update(float dt) {
    seed += Vector2{1, 1} * (speed * dt);
    // Stretches 0..1 to -1..1: a sample of 0.75 gives 0.5.
    return 2 * Mathf::PerlinNoise(seed.x, seed.y) - 1;
}

} // namespace furrow
