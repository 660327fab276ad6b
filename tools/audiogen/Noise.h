#pragma once
#include <cstdint>

namespace furrow::audiogen {

// White noise and random choices from a seed, the same on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    // -1..1
    float Next();
    // lo..hi
    float Range(float lo, float hi);

private:
    std::uint32_t state_;
};

} // namespace furrow::audiogen
