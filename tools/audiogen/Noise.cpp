/*
 * Steps a 32-bit state to give a repeatable stream of floats; Range draws from Next, so both
 * advance the same sequence.
 */
#include "tools/audiogen/Noise.h"

namespace furrow::audiogen {

float Noise::Next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 gives 0..2, then shifted to -1..1.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::Range(float lo, float hi) { return lo + (hi - lo) * (Next() + 1) / 2; }

} // namespace furrow::audiogen
