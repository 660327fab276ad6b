/*
 * Checks how an AudioSource starts, loops, stops and ends its sounds, and how the AudioSystem
 * scales their volume, without needing a real sound device. The fixture writes two sine tones as
 * WAV files into a temporary asset folder, and Source makes an object that plays one of them by
 * name. Time passes only through Frames, at 60 frames a second, so the expected clip positions can
 * be worked out from the frame count. Output mode and asset root are shared settings, set before
 * the world is made and put back after it is gone.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Assets.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace furrow::testing {
namespace {

namespace fs = std::filesystem;

// Clips written for the test: "short" lasts half a second, "long" two.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        AudioSystem::SetOutput(AudioSystem::Output::Silent);
        Log::ResetClassState();
        Log::SetEcho(false);
        savedRoot = Assets::Root();
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders, which matters because TearDown deletes the whole folder.
        root = fs::temp_directory_path() / ("furrow-audio-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "audio");
        Assets::SetRoot(root);
        WriteTone("short", 0.5);
        WriteTone("long", 2.0);
        world = std::make_unique<World>();
    }
    // The world goes first, while the audio system's shared state and the clip files it may use
    // are still there. Only then are the settings restored and the files removed.
    void TearDown() override {
        world.reset();
        AudioSystem::ResetClassState();
        Assets::SetRoot(savedRoot);
        fs::remove_all(root);
        Log::ResetClassState();
    }
    // Writes a mono 16-bit PCM file. For 0.5 s that is 11025 samples or 22050 data bytes, and the
    // RIFF size is 36 more, 22086, since it covers the rest of the header but not its own first 8
    // bytes.
    void WriteTone(const std::string& name, double seconds) {
        const std::uint32_t rate = 22050, n = static_cast<std::uint32_t>(seconds * rate);
        std::ofstream out(root / "audio" / (name + ".wav"), std::ios::binary);
        // Numbers go out in the byte order of the machine. WAV wants the low byte first, so this
        // relies on a little-endian host.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + n * 2);
        out.write("WAVEfmt ", 8);
        // The format block in its fixed order: block size 16, PCM, one channel, sample rate, bytes
        // per second, bytes per sample frame, bits per sample.
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(n * 2);
        for (std::uint32_t i = 0; i < n; ++i)
            u16(static_cast<std::uint16_t>(std::lround(8000 * std::sin(i * 0.1))));
    }
    // The object is off while the fields are filled in, so clip and playOnAwake are already set
    // when the source comes on. The world owns the source; the reference is good only as long as
    // its object lives.
    AudioSource& Source(const std::string& clip, bool loop = false, bool playOnAwake = false) {
        GameObject& go = world->CreateObject("Speaker");
        go.SetActive(false);
        auto& s = go.AddComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        s.playOnAwake = playOnAwake;
        go.SetActive(true);
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Frame(1.0 / 60);
    }

    fs::path root, savedRoot;
    std::unique_ptr<World> world;
};

TEST_F(AudioSourceTest, PlaysUntilTheClipEnds) {
    AudioSource& s = Source("short");
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    Frames(20);
    EXPECT_TRUE(s.isPlaying());
    // 20 frames are a third of a second; the next 20 pass the clip's end at frame 30, and the
    // position goes back to 0.
    EXPECT_NEAR(s.time(), 20.0 / 60, 1e-6);
    Frames(20);
    EXPECT_FALSE(s.isPlaying()) << "half a second is over";
    EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, ClocksRunOnRealTime) {
    AudioSource& s = Source("short");
    world->SetTimeScale(0);
    s.Play();
    Frames(40);
    EXPECT_FALSE(s.isPlaying()) << "a paused game still hears its sounds end";
}

TEST_F(AudioSourceTest, LoopsKeepPlayingAndWrap) {
    AudioSource& s = Source("short", true);
    s.Play();
    Frames(45);
    EXPECT_TRUE(s.isPlaying());
    // 45 frames are 0.75 s, one full round of 0.5 s and 0.25 s into the second.
    EXPECT_NEAR(s.time(), 0.25, 1e-6);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SwitchedOffSourcesDoNotPlay) {
    AudioSource& s = Source("long");
    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying()) << "switching off stops it";
    s.Play();
    EXPECT_FALSE(s.isPlaying()) << "and it cannot start while off";
    // Just one message so far, after one refused Play. Stopping because the object went off is not
    // reported.
    EXPECT_EQ(Log::TakeRecent().size(), 1u);
    s.gameObject().SetActive(true);
    EXPECT_FALSE(s.isPlaying()) << "no playOnAwake";
    s.SetEnabled(false);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeItComesOn) {
    AudioSource& s = Source("long", false, true);
    EXPECT_TRUE(s.isPlaying());
    Frames(30);
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0) << "from the start again";
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClip) {
    AudioSource& s = Source("long");
    s.Play();
    Frames(6);
    s.PlayOneShot("short");
    // 6 frames at 60 a second, unchanged by the one-shot that has just begun.
    EXPECT_NEAR(s.time(), 0.1, 1e-6) << "the clip goes on";
    s.Stop();
    EXPECT_FALSE(s.isPlaying()) << "stop ends the one-shots too";

    s.PlayOneShot("short", 0.5f);
    EXPECT_TRUE(s.isPlaying()) << "a one-shot alone counts";
    s.Play();
    // One voice for the one-shot and one for the clip. After 40 more frames the half-second
    // one-shot has ended and the two-second clip is left alone.
    EXPECT_EQ(world->Get<AudioSystem>().voiceCount(), 2) << "Play restarts the clip only";
    Frames(40);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(world->Get<AudioSystem>().voiceCount(), 1);
}

TEST_F(AudioSourceTest, MissingClipsAreReportedOnce) {
    AudioSource& s = Source("moo");
    s.Play();
    s.Play();
    // Play and PlayOneShot share the same record of missing clips, so three attempts leave one
    // message.
    s.PlayOneShot("moo");
    EXPECT_FALSE(s.isPlaying());
    auto log = Log::TakeRecent();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("moo"), std::string::npos);
}

TEST_F(AudioSourceTest, SilentDriverStillMixes) {
    AudioSystem& mixer = world->Get<AudioSystem>();
    EXPECT_TRUE(mixer.deviceOpen()) << "SDL's dummy driver";
    const AudioClip* clip = mixer.Clip("long");
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->chunk(), nullptr) << "samples are loaded for the mixer";
    EXPECT_NEAR(clip->length(), 2.0, 1e-4);
}

// The player's volume scales what plays, what starts later, and comes back.
TEST_F(AudioSourceTest, MasterVolumeScalesEveryVoice) {
    AudioSystem& mixer = world->Get<AudioSystem>();
    const AudioClip& clip = *mixer.Clip("long");
    AudioSystem::VoiceId playing = mixer.Start(clip, 0.8f, true);
    EXPECT_NEAR(mixer.HeardVolume(playing), 0.8f, 0.01f);
    AudioSystem::SetMasterVolume(0.5f);
    Frames(1);
    // A voice's own volume times the master: 0.8 * 0.5 = 0.4. The test runs a frame after each
    // change of the master before it listens.
    EXPECT_NEAR(mixer.HeardVolume(playing), 0.4f, 0.01f);
    AudioSystem::SetMasterVolume(0);
    Frames(1);
    AudioSystem::VoiceId later = mixer.Start(clip, 1, true);
    EXPECT_EQ(mixer.HeardVolume(playing), 0);
    EXPECT_EQ(mixer.HeardVolume(later), 0);
    // The new volume is kept even though nothing is heard at master 0; it shows as 0.6 once the
    // master is back at 1.
    mixer.SetVolume(later, 0.6f);
    EXPECT_EQ(mixer.HeardVolume(later), 0) << "a voice's own volume stays under the master";
    AudioSystem::SetMasterVolume(1);
    Frames(1);
    EXPECT_NEAR(mixer.HeardVolume(playing), 0.8f, 0.01f);
    EXPECT_NEAR(mixer.HeardVolume(later), 0.6f, 0.01f);
}

TEST_F(AudioSourceTest, OperationsByName) {
    AudioSource& s = Source("long");
    // Arguments travel as a JSON array, empty for an operation without any, and the result comes
    // back as JSON too.
    InvokeOperation(s, "Play", Json::array());
    EXPECT_EQ(InvokeOperation(s, "IsPlaying", Json::array()), Json(true));
    InvokeOperation(s, "Stop", Json::array());
    InvokeOperation(s, "PlayOneShot", Json::array({"short"}));
    EXPECT_TRUE(s.isPlaying());
}

} // namespace
} // namespace furrow::testing
