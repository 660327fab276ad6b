/*
 * Steps a car's head lights through their states and reads the results off the lamps themselves.
 * Each test builds its own Lamps, whose initialisers create the car, then the two lamps, and wire
 * them last.
 */
#include "game/vehicle/HeadLights.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// A car that comes on with its two lamps wired, as a loaded scene does.
struct Lamps {
    World world;
    GameObject& car = world.CreateObject("Car");
    Light& left = world.CreateObject("Left", &car.transform()).AddComponent<Light>();
    Light& right = world.CreateObject("Right", &car.transform()).AddComponent<Light>();
    HeadLights& lights = Wire();

    HeadLights& Wire() {
        // The car is off while the component is added and its list filled, so it comes on with
        // both lamps already known.
        car.SetActive(false);
        HeadLights& h = car.AddComponent<HeadLights>();
        h.lights = {&left, &right};
        car.SetActive(true);
        return h;
    }
};

TEST(HeadLights, PressesGoNearFarOffAndEveryLampFollows) {
    Lamps s;
    // The order matters, as each press continues from the state before it. OFF disables the lamps
    // but leaves FAR's range of 50 and intensity of 8.
    const struct {
        LightStates state;
        bool on;
        float range, intensity;
    } presses[] = {
        {LightStates::NEAR, true, 30, 3}, {LightStates::FAR, true, 50, 8}, {LightStates::OFF, false, 50, 8}};
    for (const auto& p : presses) {
        SCOPED_TRACE(static_cast<int>(p.state));
        EXPECT_EQ(s.lights.ChangeLight(), p.state);
        for (Light* lamp : {&s.left, &s.right}) {
            EXPECT_EQ(lamp->enabled(), p.on);
            EXPECT_EQ(lamp->range, p.range);
            EXPECT_EQ(lamp->intensity, p.intensity);
        }
    }
}

TEST(HeadLights, TheyAreOffWheneverTheComponentComesOn) {
    Lamps s;
    EXPECT_EQ(s.lights.lightState, LightStates::OFF);
    EXPECT_FALSE(s.left.enabled());
    s.lights.ChangeLight();
    s.car.SetActive(false);
    s.car.SetActive(true);
    EXPECT_EQ(s.lights.lightState, LightStates::OFF);
    EXPECT_FALSE(s.right.enabled());
    // NEAR rather than FAR shows that the press made before the switch-off was forgotten.
    EXPECT_EQ(s.lights.ChangeLight(), LightStates::NEAR);
}

TEST(HeadLights, ALampThatIsGoneIsSkipped) {
    Lamps s;
    s.world.Destroy(&s.left.gameObject());
    s.world.Frame(1.0 / 60);
    // The press must get past the destroyed left lamp and still light the right one.
    EXPECT_EQ(s.lights.ChangeLight(), LightStates::NEAR);
    EXPECT_TRUE(s.right.enabled());
}

} // namespace
} // namespace furrow::testing
