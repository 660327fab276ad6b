#include "tools/audiogen/ClipRecipes.h"

#include "tools/audiogen/Noise.h"

#include <cmath>

namespace furrow::audiogen {

namespace {

constexpr float kPi = Synth::kTwoPi / 2;

float Sine(float freq, float t) { return std::sin(Synth::kTwoPi * freq * t); }

// A struck bell: a few inharmonic partials, the high ones dying first.
// Partials past the Nyquist limit would fold back as noise: left out.
float Bell(float freq, float t) {
    const float partials[][3] = {{1, 1, 0.7f}, {2.76f, 0.45f, 0.25f}, {5.4f, 0.25f, 0.1f}};
    float v = 0;
    for (const auto& p : partials)
        if (freq * p[0] < Synth::kRate * 0.45f) v += p[1] * Sine(freq * p[0], t) * Synth::Decay(t, p[2]);
    return v;
}

Signal NoiseOf(float seconds, std::uint32_t seed) {
    Signal s = Synth::Silence(seconds);
    Noise n(seed);
    for (float& x : s)
        x = n.Next();
    return s;
}

// A bird call: a quick sweep with a warble, shaped like a swell.
void AddChirp(Signal& s, float start, float from, float to, float length, float level) {
    float phase = 0;
    Synth::Add(s, start, length, [=](float t) mutable {
        float u = t / length;
        float f = from + (to - from) * u + 180 * std::sin(Synth::kTwoPi * 38 * t);
        phase += Synth::kTwoPi * f / Synth::kRate;
        return level * std::sin(phase) * std::sin(kPi * u);
    });
}

// Wind: low-passed noise swelling in gusts whose period divides the loop.
Signal Wind(float seconds, float fade, std::uint32_t seed, float cutoff, float gustsPerLoop) {
    Signal s = NoiseOf(seconds + fade, seed);
    Synth::LowPass(s, cutoff);
    Synth::LowPass(s, cutoff);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        s[i] *= 0.6f + 0.4f * std::sin(Synth::kTwoPi * gustsPerLoop / seconds * t);
    }
    Synth::Normalize(s, 1);
    return s;
}

} // namespace

const std::vector<ClipRecipes::Recipe>& ClipRecipes::All() {
    static const std::vector<Recipe> all = {
        {"win", false, &Win},
        {"fail", false, &Fail},
        {"purchase", false, &Purchase},
        {"hydraulic", true, &Hydraulic},
        {"farm", true, &Farm},
        {"forest", true, &Forest},
        {"industrial_zones", true, &IndustrialZones},
        {"engine", true, &Engine},
        {"engine_high", true, &EngineHigh},
        {"horn", false, &Horn},
        {"saw", true, &Saw},
        {"log_fall", false, &LogFall},
    };
    return all;
}

Signal ClipRecipes::Win() {
    // A rising major arpeggio of chimes, the last one held.
    Signal s = Synth::Silence(2.0f);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (int i = 0; i < 4; ++i) {
        float f = notes[i];
        Synth::Add(s, 0.12f * static_cast<float>(i), 2.0f, [f](float t) { return Bell(f, t); });
    }
    Synth::Normalize(s, 0.8f);
    Synth::FadeEnds(s, 0.005f);
    return s;
}

Signal ClipRecipes::Purchase() {
    // Two coins dropped on the counter, the second a little higher.
    Signal s = Synth::Silence(0.6f);
    Synth::Add(s, 0.0f, 0.6f, [](float t) { return Bell(2637.0f, t); });
    Synth::Add(s, 0.09f, 0.5f, [](float t) { return Bell(3136.0f, t); });
    Synth::Normalize(s, 0.7f);
    Synth::FadeEnds(s, 0.005f);
    return s;
}

Signal ClipRecipes::Fail() {
    // Three falling steps, the last one sliding down and fading.
    Signal s = Synth::Silence(1.5f);
    const float steps[] = {392.0f, 349.2f, 311.1f};
    for (int i = 0; i < 3; ++i) {
        float f = steps[i], length = i == 2 ? 0.9f : 0.3f;
        float phase = 0;
        Synth::Add(s, 0.3f * static_cast<float>(i), length, [=](float t) mutable {
            float glide = i == 2 ? f * (1 - 0.25f * t / length) : f;
            phase += Synth::kTwoPi * glide * (1 + 0.01f * std::sin(Synth::kTwoPi * 5 * t)) / Synth::kRate;
            float env = std::min(1.0f, t / 0.02f) * (i == 2 ? Synth::Decay(t, 0.45f) : 1 - 0.3f * t / length);
            return env * (std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.15f * std::sin(3 * phase));
        });
    }
    Synth::LowPass(s, 3000);
    Synth::Normalize(s, 0.7f);
    Synth::FadeEnds(s, 0.01f);
    return s;
}

Signal ClipRecipes::Hydraulic() {
    // Oil pushed through a valve: band-limited hiss over a pump hum and a faint
    // whine. Only the noise is crossfaded into a loop: the tones make whole
    // cycles in the loop's length and repeat by themselves.
    const float seconds = 2, fade = 0.25f;
    Signal hiss = NoiseOf(seconds + fade, 11);
    Synth::HighPass(hiss, 400);
    Synth::LowPass(hiss, 1800);
    Synth::Normalize(hiss, 1);
    hiss = Synth::Loop(hiss, seconds, fade);
    Signal s = Synth::Silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        s[i] = 0.45f * hiss[i] * (0.8f + 0.2f * Sine(4, t)) + 0.5f * Sine(100, t) + 0.25f * Sine(200, t) +
               0.12f * Sine(300, t) + 0.05f * Sine(1250, t);
    }
    Synth::Normalize(s, 0.6f);
    return s;
}

Signal ClipRecipes::Farm() {
    // A soft breeze with songbirds now and then.
    const float seconds = 4, fade = 0.5f;
    Signal s = Wind(seconds, fade, 21, 500, 1);
    for (float& x : s)
        x *= 0.25f;
    Noise pick(22);
    for (float at = 0.2f; at < seconds + fade - 0.5f; at += pick.Range(0.35f, 0.9f)) {
        float base = pick.Range(2600, 3800);
        int notes = static_cast<int>(pick.Range(2, 5));
        for (int k = 0; k < notes; ++k)
            AddChirp(s, at + 0.09f * static_cast<float>(k), base, base * pick.Range(1.1f, 1.4f), 0.07f,
                     0.18f);
    }
    s = Synth::Loop(s, seconds, fade);
    Synth::Normalize(s, 0.5f);
    return s;
}

Signal ClipRecipes::Forest() {
    // Leaves in a stronger wind, a low call and a distant woodpecker.
    const float seconds = 4, fade = 0.5f;
    Signal s = Wind(seconds, fade, 31, 1200, 2);
    Signal low = Wind(seconds, fade, 32, 150, 1);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.2f * s[i] + 0.25f * low[i];
    Noise pick(33);
    for (float at = 0.5f; at < seconds + fade - 0.8f; at += pick.Range(1.0f, 1.8f)) {
        float f = pick.Range(1500, 2000);
        AddChirp(s, at, f, f * 0.8f, 0.35f, 0.12f);
        AddChirp(s, at + 0.45f, f * 0.8f, f * 0.85f, 0.3f, 0.1f);
    }
    for (int k = 0; k < 6; ++k)
        Synth::Add(s, 2.2f + 0.07f * static_cast<float>(k), 0.04f,
                   [](float t) { return 0.2f * Sine(900, t) * Synth::Decay(t, 0.008f); });
    s = Synth::Loop(s, seconds, fade);
    Synth::Normalize(s, 0.5f);
    return s;
}

Signal ClipRecipes::IndustrialZones() {
    // Air hiss and metal clanks, then a mains hum and a press thumping twice
    // a second, both of which repeat exactly in the loop.
    const float seconds = 4, fade = 0.3f;
    Signal s = NoiseOf(seconds + fade, 41);
    Synth::HighPass(s, 2000);
    for (float& x : s)
        x *= 0.05f;
    Noise pick(42);
    for (float at = 0.3f; at < seconds + fade - 0.4f; at += pick.Range(0.6f, 1.3f)) {
        float f = pick.Range(700, 1400);
        Synth::Add(s, at, 0.4f, [f](float t) {
            return 0.25f *
                   (Sine(f, t) * Synth::Decay(t, 0.12f) + 0.7f * Sine(f * 2.3f, t) * Synth::Decay(t, 0.05f));
        });
    }
    s = Synth::Loop(s, seconds, fade);
    Synth::Add(s, 0, seconds,
               [](float t) { return 0.2f * Sine(50, t) + 0.12f * Sine(100, t) + 0.06f * Sine(150, t); });
    for (float at = 0.25f; at < seconds; at += 0.5f)
        Synth::Add(s, at, 0.25f, [](float t) { return 0.6f * Sine(55, t) * Synth::Decay(t, 0.05f); });
    Synth::Normalize(s, 0.6f);
    return s;
}

namespace {
// A diesel at a given number of firings a second, each a burst of low
// rumble, over its firing tone and harmonics (whole cycles in the one-second
// loop).
Signal Diesel(float firings, float rumbleCutoff) {
    const float seconds = 1, fade = 0.1f;
    Signal rumble = NoiseOf(seconds + fade, 51);
    Synth::LowPass(rumble, rumbleCutoff);
    Synth::Normalize(rumble, 1);
    rumble = Synth::Loop(rumble, seconds, fade);
    Signal s = Synth::Silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        float firing = std::pow(0.5f + 0.5f * std::cos(Synth::kTwoPi * firings * t), 6.0f);
        s[i] = 0.5f * Sine(firings, t) + 0.3f * Sine(2 * firings, t) + 0.2f * Sine(3 * firings, t) +
               0.1f * Sine(5 * firings, t) + 0.6f * firing * rumble[i];
    }
    Synth::Normalize(s, 0.6f);
    return s;
}
} // namespace

// Idling, and near the top of the rev range: the game blends the two by the revs.
Signal ClipRecipes::Engine() { return Diesel(30, 300); }
Signal ClipRecipes::EngineHigh() { return Diesel(75, 700); }

Signal ClipRecipes::Saw() {
    // A two-stroke chainsaw biting: a buzzing 110 Hz engine and the chain's rasp.
    const float seconds = 2, fade = 0.2f;
    Signal rasp = NoiseOf(seconds + fade, 77);
    Synth::HighPass(rasp, 1500);
    Synth::LowPass(rasp, 5000);
    Synth::Normalize(rasp, 1);
    rasp = Synth::Loop(rasp, seconds, fade);
    Signal s = Synth::Silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        float buzz = 0;
        for (int h = 1; h <= 7; ++h)
            buzz += Sine(110.0f * static_cast<float>(h), t) / static_cast<float>(h);
        s[i] = 0.5f * buzz + 0.35f * rasp[i] * (0.7f + 0.3f * Sine(4, t));
    }
    Synth::Normalize(s, 0.6f);
    return s;
}

Signal ClipRecipes::LogFall() {
    // A trunk hitting the ground: a deep thud, then a short rattle of branches.
    Signal s = Synth::Silence(1.5f);
    Synth::Add(s, 0.05f, 1.0f, [](float t) {
        return (0.8f * Sine(48 * (1 - 0.3f * t), t) + 0.3f * Sine(96, t)) * Synth::Decay(t, 0.25f);
    });
    Signal crack = NoiseOf(1.5f, 91);
    Synth::LowPass(crack, 2500);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        if (t > 0.05f) s[i] += 0.4f * crack[i] * Synth::Decay(t - 0.05f, 0.15f);
    }
    Synth::Normalize(s, 0.7f);
    Synth::FadeEnds(s, 0.01f);
    return s;
}

Signal ClipRecipes::Horn() {
    // Two reedy tones a third apart, like a truck's twin horn.
    Signal s = Synth::Silence(1.0f);
    Synth::Add(s, 0, 1.0f, [](float t) {
        float env = std::min(1.0f, t / 0.03f) * std::min(1.0f, (1.0f - t) / 0.08f);
        float v = 0;
        for (float f : {370.0f, 466.2f})
            for (int h = 1; h <= 6; ++h)
                v += Sine(f * static_cast<float>(h), t) / static_cast<float>(h);
        return env * v;
    });
    Synth::LowPass(s, 2500);
    Synth::Normalize(s, 0.7f);
    Synth::FadeEnds(s, 0.005f);
    return s;
}

} // namespace furrow::audiogen
