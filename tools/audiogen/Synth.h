#pragma once
#include <functional>
#include <vector>

namespace furrow::audiogen {

using Signal = std::vector<float>;

// Small building blocks for the clips, at one sample rate.
class Synth {
public:
    static constexpr int kRate = 22050;
    static constexpr float kTwoPi = 6.28318530718f;

    static Signal Silence(float seconds);
    static std::size_t At(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
    // Adds fn(t) for t in seconds from start, for the given duration (clipped to the signal).
    static void Add(Signal& s, float start, float duration, const std::function<float(float t)>& fn);
    // One-pole filters; cutoff in Hz.
    static void LowPass(Signal& s, float cutoff);
    static void HighPass(Signal& s, float cutoff);
    // Scales the peak to the given level.
    static void Normalize(Signal& s, float peak);
    // Short fades so one-shots start and end at silence.
    static void FadeEnds(Signal& s, float seconds);
    // Turns seconds + fade seconds of sound into a loop of seconds whose end
    // runs into its start: the extra tail is crossfaded over the head.
    static Signal Loop(const Signal& s, float seconds, float fade);
    // exp(-t / tau)
    static float Decay(float t, float tau);
};

} // namespace furrow::audiogen
