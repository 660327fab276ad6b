/*
 * Makes, mixes and shapes sounds held as plain vectors of samples. Times in seconds become sample
 * indexes through At, and apart from Silence and Loop, which return new signals, the signal
 * functions work in place.
 */
#include "tools/audiogen/Synth.h"

#include <algorithm>
#include <cmath>

namespace furrow::audiogen {

Signal Synth::Silence(float seconds) { return Signal(At(seconds), 0.0f); }

void Synth::Add(Signal& s, float start, float duration, const std::function<float(float)>& fn) {
    // A start past the end leaves from at or above to, so nothing is added.
    std::size_t from = At(start), to = std::min(s.size(), At(start + duration));
    for (std::size_t i = from; i < to; ++i)
        s[i] += fn(static_cast<float>(i - from) / kRate);
}

void Synth::LowPass(Signal& s, float cutoff) {
    // The share of the gap to the input closed per sample: a cutoff of 500 gives about 0.13.
    float a = 1 - std::exp(-kTwoPi * cutoff / kRate), z = 0;
    for (float& x : s)
        x = z += a * (x - z);
}

void Synth::HighPass(Signal& s, float cutoff) {
    float a = 1 - std::exp(-kTwoPi * cutoff / kRate), z = 0;
    for (float& x : s) {
        z += a * (x - z);
        // What the low-pass would keep is taken away, leaving the highs.
        x -= z;
    }
}

void Synth::Normalize(Signal& s, float peak) {
    float m = 0;
    for (float x : s)
        m = std::max(m, std::abs(x));
    // Silence has no peak to scale by and is left as it is.
    if (m > 0)
        for (float& x : s)
            x *= peak / m;
}

void Synth::FadeEnds(Signal& s, float seconds) {
    // At most half the signal, so the two fades never overlap.
    std::size_t n = std::min(At(seconds), s.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// Needs at least n + f samples in s, and f no greater than n. At i = 0 the output is s[n], the
// sample that follows the loop's last one, s[n - 1], so the jump back is smooth.
Signal Synth::Loop(const Signal& s, float seconds, float fade) {
    std::size_t n = At(seconds), f = At(fade);
    Signal out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < f; ++i) {
        // Equal power, so the noise keeps its loudness through the seam.
        float w = static_cast<float>(i) / static_cast<float>(f) * kTwoPi / 4;
        out[i] = s[i] * std::sin(w) + s[n + i] * std::cos(w);
    }
    return out;
}

float Synth::Decay(float t, float tau) { return std::exp(-t / tau); }

} // namespace furrow::audiogen
