/*
 * Checks the game's own sound files: their format, length and loudness, whether loops join
 * smoothly, and whether the audio system finds them by name. The first test reads the WAV files
 * directly with SDL and measures the samples, so it needs neither a World nor a mixer. The second
 * loads the same names through the asset root, as a clip lookup in a running world does.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace furrow::testing {
namespace {

struct Samples {
    SDL_AudioSpec wav{};
    std::vector<float> data;
};

// Samples are scaled to -1..1, so 16384 becomes 0.5. A file that cannot be loaded gives empty
// data, and SDL_GetError still holds the reason. The bytes are taken as 16-bit samples here; the
// test checks the format afterwards.
Samples Read(const std::string& name) {
    Samples s;
    std::string file = std::string(FURROW_SOURCE_DIR) + "/assets/audio/" + name + ".wav";
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &s.wav, &buf, &len)) return s;
    std::vector<Sint16> raw(len / 2);
    std::memcpy(raw.data(), buf, raw.size() * 2);
    SDL_FreeWAV(buf);
    for (Sint16 v : raw)
        s.data.push_back(v / 32768.0f);
    return s;
}

// The caller must keep from + n within the samples and n above 0; neither is checked.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i)
        sum += s[i] * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

TEST(GameClips, ShipSmallAndLoopWithoutAClick) {
    struct Clip {
        const char* name;
        bool loop;
    } clips[] = {{"win", false},        {"fail", false},  {"hydraulic", true},        {"farm", true},
                 {"forest", true},      {"engine", true}, {"industrial_zones", true}, {"horn", false},
                 {"engine_high", true}, {"saw", true},    {"log_fall", false}};
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.name);
        Samples s = Read(c.name);
        // Must stop the test, since front and back below need at least one sample.
        ASSERT_FALSE(s.data.empty()) << SDL_GetError();
        EXPECT_EQ(s.wav.freq, 22050);
        EXPECT_EQ(s.wav.channels, 1);
        EXPECT_EQ(s.wav.format, AUDIO_S16LSB);
        double seconds = static_cast<double>(s.data.size()) / s.wav.freq;
        EXPECT_GE(seconds, 0.5);
        EXPECT_LE(seconds, 5.0);
        const auto& d = s.data;
        float peak = 0;
        for (float v : d)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f) << "audible";
        EXPECT_LT(peak, 0.99f) << "not clipped";
        if (c.loop) {
            // The step across the seam is like the steps inside, and the level
            // on both sides of it is alike.
            std::vector<float> steps;
            for (std::size_t i = 1; i < d.size(); ++i)
                steps.push_back(std::abs(d[i] - d[i - 1]));
            // Puts the 99th percentile step in its sorted place without sorting the rest. With
            // 11025 samples there are 11024 steps and the index is 10913. Using this instead of
            // the largest step keeps a few rare jumps from hiding a click at the seam.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            EXPECT_LE(std::abs(d.front() - d.back()), steps[steps.size() * 99 / 100]);
            // 1102 samples, about 50 ms at each end. The louder end must stay below twice the
            // level of the quieter one.
            std::size_t edge = 22050 / 20;
            float head = Rms(d, 0, edge), tail = Rms(d, d.size() - edge, edge);
            EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0f);
        } else {
            EXPECT_LT(std::abs(d.front()), 0.01f) << "starts in silence";
            EXPECT_LT(std::abs(d.back()), 0.01f) << "ends in silence";
        }
    }
}

TEST(GameClips, LoadByNameFromTheAssets) {
    AudioSystem::SetOutput(AudioSystem::Output::Silent);
    Assets::SetRoot(std::string(FURROW_SOURCE_DIR) + "/assets");
    World world;
    AudioSystem& mixer = world.Get<AudioSystem>();
    for (const char* name : {"win", "fail", "hydraulic", "farm", "forest", "industrial_zones", "engine",
                             "horn", "engine_high", "saw", "log_fall"}) {
        const AudioClip* clip = mixer.Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.5) << name;
    }
}

} // namespace
} // namespace furrow::testing
