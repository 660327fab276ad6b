/*
 * Runs a tractor with an engine sound through idling, full throttle and several ways of falling
 * silent. Hold steps the world with a fixed input, and after it the test reads the sound's two
 * volumes, its audible flag and the number of voices. The phases share one world, so the order
 * matters: the full throttle checks compare with the volume measured at idle.
 */
#include "tests/support/PhysicsScene.h"
#include "tests/support/VehicleRig.h"

#include "engine/audio/EngineSound.h"
#include "engine/core/Assets.h"
#include "engine/data/Log.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::testing;

namespace {

TEST(EngineSound, FollowsTheRevsOfTheDrivenVehicleOnly) {
    AudioSystem::SetOutput(AudioSystem::Output::Silent);
    Assets::SetRoot(std::string(FURROW_SOURCE_DIR) + "/assets");
    Log::ResetClassState();
    World w;
    MakeFlatGround(w);
    VehicleController& t = MakeTractor(w, {0, 0.05f, 0});
    auto& sound = t.gameObject().AddComponent<EngineSound>();
    Hold(w, t, {}, 1);
    ASSERT_TRUE(sound.audible());
    EXPECT_EQ(w.Get<AudioSystem>().voiceCount(), 2) << "the two loops";
    float idleAtRest = sound.idleVolume();
    EXPECT_GT(idleAtRest, 0);
    EXPECT_LT(sound.highVolume(), 0.05f * idleAtRest) << "at idle the high loop is all but silent";

    // Flat out the revs climb: the high loop takes over and it is louder.
    float loudest = 0;
    // The peak over 100 slices of 0.02 s is kept, because the last slice need not be the loudest.
    for (int i = 0; i < 100; ++i) {
        Hold(w, t, {1, 0, 0, false}, 0.02f);
        loudest = std::max(loudest, sound.highVolume());
    }
    EXPECT_GT(loudest, sound.idleVolume());
    EXPECT_GT(loudest + sound.idleVolume(), idleAtRest);

    // An engine switched off, a vehicle nobody drives, a controller off: quiet.
    t.StopEngine();
    Hold(w, t, {}, 0.1f);
    EXPECT_FALSE(sound.audible());
    EXPECT_EQ(w.Get<AudioSystem>().voiceCount(), 0);
    t.StartEngine();
    t.canControl = false;
    Hold(w, t, {}, 0.1f);
    EXPECT_FALSE(sound.audible());
    // Control is given back before the controller is disabled, so that each silence has a single
    // cause.
    t.canControl = true;
    t.SetEnabled(false);
    Hold(w, t, {}, 0.1f);
    EXPECT_FALSE(sound.audible());
    t.SetEnabled(true);
    Hold(w, t, {}, 0.1f);
    EXPECT_TRUE(sound.audible());
    sound.SetEnabled(false);
    EXPECT_EQ(w.Get<AudioSystem>().voiceCount(), 0) << "switched off, it stops at once";
    for (const LogLine& l : Log::TakeRecent())
        EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

} // namespace
