/*
 * Checks small scene effects by running the world in frames of 0.02 seconds and comparing
 * transforms, camera settings or audio state afterwards. Each test builds its own objects, runs a
 * frame so the components start, then uses Run or a frame loop to reach the moment of interest.
 * Directions are compared by dot product: 1 means aligned, 0 a right angle. Timed effects are
 * checked on both sides of their limit, once shortly before and once shortly after.
 */
#include "game/presentation/AudioManager.h"
#include "game/presentation/BillboardSprite.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CullDistances.h"
#include "game/presentation/PlayerAnimSounds.h"
#include "game/presentation/Rotate.h"
#include "game/presentation/SmoothLookAt.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <cmath>

namespace furrow::testing {
namespace {

constexpr double kFrame = 0.02;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed, so that effects drawing on Random behave alike on each run.
        Random::InitState(7);
        FreshApplication();
    }
    void TearDown() override { FreshApplication(); }
    void Run(double seconds) {
        // Adding 0.02 repeatedly can end a hair below the requested time; the small margin keeps
        // that rounding from costing an extra frame.
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            world.Frame(kFrame);
    }
    World world;
};

TEST_F(EffectsTest, SpinnerTurnsOnceIn3Point6Seconds) {
    GameObject& go = world.CreateObject("Coin");
    // The tilt lays the up axis flat, so a turn about the vertical sweeps it round. On an upright
    // object up would not move and the dot products below would stay at 1.
    go.transform().SetEulerAngles({90, 0, 0});
    go.AddComponent<Rotate>();
    world.Frame(kFrame); // starts, then turns for the first frame
    Vector3 up = go.transform().up();
    // Two degrees a frame of 0.02 s: 180 frames are 3.6 seconds.
    for (int i = 0; i < 180; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(Vector3::Dot(go.transform().up(), up), 1, 1e-3f) << "a full turn";
    for (int i = 0; i < 45; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(Vector3::Dot(go.transform().up(), up), 0, 1e-3f) << "a quarter more";
    EXPECT_NEAR(go.transform().eulerAngles().x, 90, 0.5f) << "only about y";
}

TEST_F(EffectsTest, ShakeWandersWithinItsRadiiAroundWhereItStarted) {
    GameObject& go = world.CreateObject("Balloon");
    go.transform().SetPosition({10, 50, 20});
    auto& shake = go.AddComponent<CameraShake>();
    world.Frame(kFrame);
    EXPECT_EQ(shake.initPos, (Vector3{10, 50, 20}));
    float farthest = 0;
    Vector3 before = go.transform().position();
    float moved = 0;
    // Ten seconds of shaking. The distance is measured from the start position, the step from the
    // previous frame, so the bounds on range and on smoothness are checked separately.
    for (int i = 0; i < 500; ++i) {
        world.Frame(kFrame);
        Vector3 p = go.transform().position();
        EXPECT_FLOAT_EQ(p.z, 20) << "only in x and y";
        farthest = std::max({farthest, std::abs(p.x - 10), std::abs(p.y - 50)});
        moved = std::max(moved, (p - before).magnitude());
        before = p;
    }
    EXPECT_LE(farthest, 3.5f);
    EXPECT_GT(farthest, 0.2f) << "it does move";
    EXPECT_LT(moved, 0.2f) << "smoothly, not jumping from frame to frame";
}

TEST_F(EffectsTest, LookAtEasesRoundOrTurnsTheBackAtOnce) {
    GameObject& target = world.CreateObject("Tractor");
    target.transform().SetPosition({20, 0, 0});
    GameObject& head = world.CreateObject("Head");
    auto& look = head.AddComponent<SmoothLookAt>();
    look.target = &target.transform();
    world.Frame(kFrame);
    // The head starts out facing along z with the target along x, so the dot product climbs from 0
    // to 1 as it turns. Below 0.5 after one frame means it is still more than 60 degrees off.
    EXPECT_LT(Vector3::Dot(head.transform().forward(), Vector3::right()), 0.5f) << "easing, not snapping";
    Run(2);
    EXPECT_NEAR(Vector3::Dot(head.transform().forward(), Vector3::right()), 1, 1e-3f);
    // Without smoothing a single frame is enough, and it is the negative z axis that ends up on
    // the target.
    look.smooth = false;
    target.transform().SetPosition({0, 0, 20});
    world.Frame(kFrame);
    EXPECT_NEAR(Vector3::Dot(head.transform().rotation() * Vector3{0, 0, -1}, Vector3::forward()), 1, 1e-4f)
        << "its back axis on the target";
}

TEST_F(EffectsTest, BillboardsTurnOftenNearTheCameraAndSeldomFarAway) {
    GameObject& camGo = world.CreateObject("MainCamera");
    camGo.SetTag("MainCamera");
    camGo.AddComponent<Camera>();
    auto sprite = [&](const char* name, float distance) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition({0, 0, distance});
        go.AddComponent<BillboardSprite>();
        return &go;
    };
    // One unit apart, on either side of the distance at which a sprite changes from frequent to
    // rare updates.
    GameObject* near = sprite("Near", 89);
    GameObject* far = sprite("Far", 90);
    world.Frame(kFrame);
    EXPECT_NEAR(Vector3::Dot(near->transform().forward(), Vector3::forward()), 1, 1e-4f);
    // The camera turns; the near sign follows within 1.7 s, the far one not for 10 s.
    camGo.transform().SetEulerAngles({0, 90, 0});
    Run(1.8);
    // The camera turned on the spot, so its direction changed but not its position. The sign
    // copies that direction rather than facing the point where the camera stands.
    EXPECT_NEAR(Vector3::Dot(near->transform().forward(), Vector3::right()), 1, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(far->transform().forward(), Vector3::forward()), 1, 1e-3f);
    // 9.8 seconds since the camera turned, just short of the far sprite's interval; the next run
    // takes it to 13.3.
    Run(8);
    EXPECT_NEAR(Vector3::Dot(far->transform().forward(), Vector3::forward()), 1, 1e-3f);
    Run(3.5);
    EXPECT_NEAR(Vector3::Dot(far->transform().forward(), Vector3::right()), 1, 1e-3f);
}

TEST_F(EffectsTest, CullDistancesReachTheCamera) {
    GameObject& go = world.CreateObject("MainCamera");
    auto& camera = go.AddComponent<Camera>();
    go.AddComponent<CullDistances>().distances = {300, 0, 0, 220};
    world.Frame(kFrame);
    // The list arrives unchanged, zeros included, so each entry keeps its layer index.
    EXPECT_EQ(camera.layerCullDistances, (std::vector<float>{300, 0, 0, 220}));
}

TEST_F(EffectsTest, TowSoundsRunTheHydraulicsForASecondOrTen) {
    AudioSystem::SetOutput(AudioSystem::Output::Silent);
    Assets::SetRoot(std::string(FURROW_SOURCE_DIR) + "/assets");
    GameObject& go = world.CreateObject("Audio");
    auto& audio = go.AddComponent<AudioManager>();
    audio.clips = {"hydraulic"};
    audio.source = &world.CreateObject("Effects", &go.transform()).AddComponent<AudioSource>();
    // Otherwise the source could start by itself in the first frame, and the checks could not tell
    // that from the tow sound.
    audio.source->playOnAwake = false;
    auto& tow = go.AddComponent<PlayerAnimSounds>();
    world.Frame(kFrame);
    tow.PlayTowSound();
    EXPECT_TRUE(audio.source->isPlaying());
    EXPECT_TRUE(audio.source->loop);
    EXPECT_EQ(audio.source->clip, "hydraulic");
    // The short sound must still run at 0.9 seconds and be over at 1.1; the long one is held
    // between 9.8 and 10.2 in the same way.
    Run(0.9);
    EXPECT_TRUE(audio.source->isPlaying());
    Run(0.2);
    EXPECT_FALSE(audio.source->isPlaying());
    tow.PlayLongTowSound();
    Run(9.8);
    EXPECT_TRUE(audio.source->isPlaying()) << "looped well past the clip's length";
    Run(0.4);
    EXPECT_FALSE(audio.source->isPlaying());
    tow.PlayLongTowSound();
    // No frame runs between start and stop, so the stop has to take effect at once and not wait
    // for the timer.
    tow.StopTowSound();
    EXPECT_FALSE(audio.source->isPlaying());
}

} // namespace
} // namespace furrow::testing
