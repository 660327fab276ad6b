/*
 * Plays sounds through a scene's sound player and checks what is heard, what is dropped and what
 * is logged. Load stores a scene's list of clip names and then loads the scene, whose builder
 * reads that list into a new AudioManager with four sources. The set of known names and the
 * current clip are static, so they outlive a scene and are reset between tests by
 * FreshApplication. Time moves only through Run and the one frame in Load, with the output silent.
 */
#include "game/presentation/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace furrow::testing {
namespace {

// An eighth of a second is exact in binary, so adding up steps does not drift: Run(1) is 8 frames
// and Run(1.25) is 10.
constexpr double kStep = 0.125;

// Game scenes built in code, each with a sound player whose catalogue is
// given per scene; the clips are the game's own ("win" lasts two seconds).
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshApplication();
        AudioSystem::SetOutput(AudioSystem::Output::Silent);
        // The builder runs for each scene loaded and finds the clip list by the scene's name. A
        // name without an entry gets an empty list.
        world.SetSceneBuilder([this](World& w, Scene& scene, std::string&) {
            GameObject& go = w.CreateObjectIn(scene, "AudioManager");
            auto& manager = go.AddComponent<AudioManager>();
            manager.clips = catalogues[scene.name()];
            auto source = [&](const char* name) {
                auto& s = w.CreateObjectIn(scene, name, &go.transform()).AddComponent<AudioSource>();
                // Nothing may sound by itself, so a playing source means the test asked for it.
                s.playOnAwake = false;
                return &s;
            };
            manager.source = source("Effects");
            manager.backgroundSound = source("Background");
            manager.sawSource = source("Saw");
            // Only the saw has a clip set up on its source. The log fall is left without one on
            // purpose, for the last test.
            manager.sawSource->clip = "engine";
            manager.logFallSource = source("LogFall");
            return true;
        });
    }
    void TearDown() override { FreshApplication(); }
    AudioManager& Load(const std::string& scene, std::vector<std::string> clips) {
        // The list has to be stored before the scene is loaded, as the builder reads it during the
        // load. The frame afterwards lets the new player start before it is used.
        catalogues[scene] = std::move(clips);
        EXPECT_TRUE(world.LoadSceneNow(scene));
        world.Frame(kStep);
        return *AudioManager::instance;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kStep)
            world.Frame(kStep);
    }

    World world;
    std::map<std::string, std::vector<std::string>> catalogues;
};

TEST_F(AudioManagerTest, CatalogueKeepsOneClipPerNameAcrossGameScenes) {
    Load("game", {"win", "fail", "win", "farm"});
    // The name given twice is kept once.
    EXPECT_EQ(AudioManager::sounds, (std::set<std::string>{"fail", "farm", "win"}));
    // The next game scene adds its own and keeps the earlier ones.
    AudioManager& later = Load("game2", {"forest", "farm"});
    EXPECT_EQ(AudioManager::sounds, (std::set<std::string>{"fail", "farm", "forest", "win"}));
    later.PlaySound("win");
    EXPECT_TRUE(later.source->isPlaying()) << "a clip listed only by the earlier scene";
}

TEST_F(AudioManagerTest, EffectWhileAnotherPlaysIsDroppedNotQueued) {
    AudioManager& audio = Load("game", {"win", "fail"});
    // The volume is turned down first to show that PlaySound brings it back to 1.
    audio.source->volume = 0.3f;
    audio.PlaySound("win");
    EXPECT_TRUE(audio.source->isPlaying());
    EXPECT_EQ(audio.source->volume, 1);
    EXPECT_EQ(AudioManager::currentClip, "win");
    Run(1);
    audio.PlaySound("fail");
    EXPECT_EQ(AudioManager::currentClip, "win");
    // Together with the second before, 2.25 s have passed, just beyond the two seconds of "win".
    // Had "fail" been queued, it would be playing now.
    Run(1.25);
    EXPECT_FALSE(audio.source->isPlaying()) << "nothing was queued behind the first";
    audio.PlaySound("fail");
    EXPECT_EQ(AudioManager::currentClip, "fail");
    EXPECT_TRUE(audio.source->isPlaying());
}

TEST_F(AudioManagerTest, NameOutsideTheCataloguePlaysNothing) {
    // "hydraulic" is among the assets but not in this scene's catalogue.
    AudioManager& audio = Load("game", {"win"});
    // An unlisted asset and a name with no asset at all are treated alike, on the effects and on
    // the background.
    for (const char* name : {"hydraulic", "no_such_clip"}) {
        audio.PlaySound(name);
        EXPECT_FALSE(audio.source->isPlaying()) << name;
        EXPECT_EQ(AudioManager::currentClip, "") << name;
        audio.PlayBackgroundClip(name, true);
        EXPECT_FALSE(audio.backgroundSound->isPlaying()) << name;
    }
}

TEST_F(AudioManagerTest, MissingClipsAndAMissingCatalogueAreErrorsSaidOnce) {
    auto errors = [] {
        std::vector<std::string> out;
        // Taking the lines also removes them, so each later check sees only the errors logged
        // since the one before.
        for (const LogLine& l : Log::TakeRecent())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    };
    // No scene has set a catalogue up yet.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AudioManager::Catalogue(), nullptr);
    auto said = errors();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("no sound catalogue"), std::string::npos) << said[0];

    AudioManager& audio = Load("game", {"win"});
    EXPECT_EQ(AudioManager::Catalogue(), &audio);
    // Two names are asked for three times each, through different methods, and give one line per
    // name in the order they were first asked for.
    for (int i = 0; i < 3; ++i) {
        audio.PlayBackgroundClip("no_such_clip", true);
        audio.PlaySoundClip("hydraulic", false);
    }
    said = errors();
    ASSERT_EQ(said.size(), 2u) << "one line for each name";
    EXPECT_NE(said[0].find("\"no_such_clip\""), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("\"hydraulic\""), std::string::npos) << said[1];

    // A listed clip whose file is missing is the mixer's error, also said once.
    AudioManager& broken = Load("game2", {"not_a_file"});
    for (int i = 0; i < 3; ++i)
        broken.PlaySoundClip("not_a_file", true);
    said = errors();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("\"not_a_file\""), std::string::npos) << said[0];

    // A sound player set up without its effects source: one line, however often asked.
    AudioManager& sourceless = Load("game3", {"win"});
    // The clip itself is listed, so the missing source is the only thing left to complain about.
    // Playing and stopping share the one message.
    sourceless.source = {};
    for (int i = 0; i < 3; ++i) {
        sourceless.PlaySound("win");
        sourceless.StopSoundClip();
    }
    said = errors();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("has no source"), std::string::npos) << said[0];
}

TEST_F(AudioManagerTest, EffectLoopRunsUntilStopped) {
    AudioManager& audio = Load("game", {"hydraulic"});
    audio.PlaySoundClip("hydraulic", true);
    EXPECT_EQ(audio.source->clip, "hydraulic");
    EXPECT_EQ(AudioManager::currentClip, "hydraulic");
    Run(5);
    EXPECT_TRUE(audio.source->isPlaying()) << "looped past its two seconds";
    audio.StopSoundClip();
    EXPECT_FALSE(audio.source->isPlaying());
    // Stopping also takes the loop flag off the source.
    EXPECT_FALSE(audio.source->loop);
}

TEST_F(AudioManagerTest, BackgroundLoopLeavesTheEffectsAlone) {
    AudioManager& audio = Load("game", {"win", "farm", "forest"});
    audio.PlaySound("win");
    audio.PlayBackgroundClip("farm", true);
    EXPECT_EQ(audio.backgroundSound->clip, "farm");
    EXPECT_TRUE(audio.backgroundSound->loop);
    EXPECT_EQ(AudioManager::currentClip, "win");
    // A new background clip replaces the running one at once, unlike an effect, which is dropped
    // while another plays. The effect and its current clip are not touched by either.
    audio.PlayBackgroundClip("forest", false);
    EXPECT_EQ(audio.backgroundSound->clip, "forest");
    EXPECT_FALSE(audio.backgroundSound->loop);
    EXPECT_TRUE(audio.source->isPlaying());
}

TEST_F(AudioManagerTest, SawAndLogFallPlayTheirSourcesAsSetUp) {
    // The catalogue is empty, yet the saw plays: these two methods use the clip set on their own
    // source and do not look it up by name.
    AudioManager& audio = Load("game", {});
    audio.PlaySawClip();
    EXPECT_TRUE(audio.sawSource->isPlaying());
    audio.PlayLogFallClip();
    EXPECT_FALSE(audio.logFallSource->isPlaying()) << "no clip set up in the scene";
}

} // namespace
} // namespace furrow::testing
