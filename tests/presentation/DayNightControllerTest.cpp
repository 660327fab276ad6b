/*
 * Runs a 120-second day in steps of a tenth of a second and checks what the clock drives: the
 * phase, the skybox, ambient light, fog, sun and lamps. The fixture hangs the controller on a
 * light, gives it three distinguishable skies and records each phase change in a list. Tests move
 * through the day with RunTo, which only goes forward, so asking for an earlier time passes
 * midnight of the cycle into the next day. The lamp test adds a listener that switches a point
 * light by phase.
 */
#include "game/presentation/DayNightController.h"
#include "game/presentation/NightLights.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace furrow::testing {
namespace {

using Phase = DayNightController::DayPhase;
// Also sets how exactly RunTo can stop: within half a frame, 0.05 seconds, of the time asked for.
constexpr double kFrame = 0.1;

// A sun with the controller and its three skies, in a scene with settings.
class DayNightTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshApplication();
        auto sky = [&](const char* name, Color top) {
            auto& s = world.CreateObject(name).AddComponent<Skybox>();
            s.top = top;
            return &s;
        };
        dawnDusk = sky("DawnDusk Skybox", Color::red());
        day = sky("Sunny2 Skybox", Color::blue());
        night = sky("StarryNight Skybox", Color::black());
        world.CreateObject("Environment").AddComponent<RenderSettings>();
        GameObject& go = world.CreateObject("Sun");
        go.transform().SetEulerAngles({48, -35, 0});
        light = &go.AddComponent<Light>();
        light->intensity = 0.8f;
        controller = &go.AddComponent<DayNightController>();
        controller->dawnDuskSkybox = dawnDusk;
        controller->daySkybox = day;
        controller->nightSkybox = night;
        // Registered before the first frame, so a change raised while starting up would be
        // recorded too. The callback reads currentPhase, which must therefore already hold the new
        // phase when the event is raised.
        controller->DayPhaseChanged.AddCallback(this, [this] { phases.push_back(controller->currentPhase); });
        world.Frame(kFrame);
    }
    // Runs until the cycle reaches the given time (seconds into the day).
    void RunTo(float t) {
        // The limit of 10000 frames is 1000 seconds, more than eight days, so a time that is never
        // hit ends the loop instead of hanging the test. Tests ask for 0.3 seconds past a quarter
        // because a stop may come 0.05 early and must still lie in the new phase.
        for (int i = 0; i < 10000 && std::abs(controller->currentCycleTime - t) > kFrame / 2; ++i)
            world.Frame(kFrame);
    }
    Environment& env() { return RenderSettings::Current(); }

    World world;
    Skybox *dawnDusk = nullptr, *day = nullptr, *night = nullptr;
    Light* light = nullptr;
    DayNightController* controller = nullptr;
    std::vector<Phase> phases;
};

TEST_F(DayNightTest, ADayBeginsAThirdInStillAtNightAndTurnsAtTheQuarters) {
    EXPECT_FLOAT_EQ(controller->quarterDay, 30);
    EXPECT_FLOAT_EQ(controller->duskTime, 60);
    EXPECT_FLOAT_EQ(controller->lightIntensity, 0.8f);
    // An hour lasts 120 / 24 = 5 seconds and the cycle begins at hour 4, so 40 seconds give 4 + 8
    // = 12.
    EXPECT_EQ(controller->worldTimeHour, 12) << "noon, 40 seconds in";
    // At 40 seconds the clock is already in the second quarter, yet the phase stays Night until
    // the wrap brings Dawn.
    EXPECT_EQ(controller->currentPhase, Phase::Night);
    RunTo(119.9f);
    EXPECT_TRUE(phases.empty()) << "nothing changes until the day wraps";
    RunTo(0.3f);
    ASSERT_EQ(phases, std::vector<Phase>{Phase::Dawn});
    EXPECT_EQ(controller->worldTimeHour, 4);
    EXPECT_EQ(env().skybox, dawnDusk->material());
    RunTo(15);
    // Halfway through dawn: ambient and sun halfway up.
    EXPECT_NEAR(env().ambientLight.r, (controller->fullDark.r + controller->fullLight.r) / 2, 0.01f);
    // Dawn lasts 30 seconds, so at 15 the sun has half of its 0.8.
    EXPECT_NEAR(light->intensity, 0.4f, 0.01f);
    RunTo(30.3f);
    EXPECT_EQ(env().skybox, day->material());
    EXPECT_EQ(env().ambientLight, controller->fullLight);
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    // Just 0.4 seconds of dusk are left. A straight fade to zero would give about 0.8 * 0.4 / 30 =
    // 0.01, so the 0.1 expected below can only be a lower limit.
    RunTo(89.6f);
    EXPECT_EQ(env().skybox, dawnDusk->material());
    EXPECT_NEAR(light->intensity, 0.1f, 0.01f) << "never darker than a tenth at dusk";
    RunTo(90.3f);
    EXPECT_EQ(env().skybox, night->material());
    EXPECT_EQ(env().ambientLight, controller->fullDark);
    EXPECT_FLOAT_EQ(light->intensity, 0.1f);
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Dawn, Phase::Day, Phase::Dusk, Phase::Night}));
}

TEST_F(DayNightTest, FogSkyTintAndSunFollowTheClock) {
    struct Case {
        float at;
        Color fog;
    } cases[] = {
        {0.3f, controller->dawnDuskFog},
        {30.3f, controller->dayFog},
        {60.3f, controller->dawnDuskFog},
        {90.3f, controller->nightFog},
    };
    Vector3 startForward = light->transform().forward();
    // The first stop lies past the wrap, and the others follow in clock order within that same
    // day.
    for (const Case& c : cases) {
        RunTo(c.at);
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(env().fogColor.r, c.fog.r, 0.01f);
        EXPECT_NEAR(env().fogColor.b, c.fog.b, 0.01f);
    }
    // The tint: grey by the share of the day, darkest late.
    RunTo(30);
    EXPECT_NEAR(env().skybox->GetColor("_Tint").r, 0.35f, 0.01f);
    RunTo(108);
    EXPECT_NEAR(env().skybox->GetColor("_Tint").r, 0.1f, 0.01f);
    // Half a day after the start the sun points the other way round its
    // up axis; a whole day brings it back.
    RunTo(100);
    Vector3 f = light->transform().forward();
    EXPECT_LT(Vector3::Dot(f, startForward), -0.2f);
    EXPECT_GT(f.y, 0) << "under the horizon, shining up";
    // From 100 the clock wraps and runs 60 seconds on to 40, the starting time, which completes
    // the turn.
    RunTo(40);
    EXPECT_NEAR(Vector3::Dot(light->transform().forward(), startForward), 1, 1e-3f);
}

TEST_F(DayNightTest, LampsComeOnWhenNightFallsAndGoOffAtDawn) {
    GameObject& lamps = world.CreateObject("Lamps");
    auto& lamp = world.CreateObject("Lamp").AddComponent<Light>();
    lamp.type = LightType::Point;
    lamp.SetEnabled(false);
    auto& night = lamps.AddComponent<NightLights>();
    night.day = controller;
    night.lights = {&lamp};
    world.Frame(kFrame);
    // The phase is Night from the start, but the lamp stays as it was set: it waits for a change
    // of phase.
    EXPECT_FALSE(lamp.enabled()) << "the day starts as the scene has it";
    RunTo(0.3f);
    EXPECT_FALSE(lamp.enabled());
    RunTo(90.3f);
    EXPECT_TRUE(lamp.enabled());
    RunTo(0.3f);
    EXPECT_FALSE(lamp.enabled());
}

} // namespace
} // namespace furrow::testing
