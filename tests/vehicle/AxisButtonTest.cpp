/*
 * Presses two pedals that share the Throttle axis by calling their pointer handlers directly, with
 * no frame run, and reads the axis back after each step. Gas gives 1 and brake -1, and the
 * expectations pin down which of them the axis follows when presses overlap, when a pedal is
 * switched off while held and when it is not interactable.
 */
#include "game/vehicle/AxisButton.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// Gas and brake on the throttle axis, as the driving controls have them.
class Pedals : public ::testing::Test {
protected:
    void SetUp() override { FreshApplication(); }
    void TearDown() override { FreshApplication(); }

    AxisButton& Pedal(const char* name, float value) {
        GameObject& go = world.CreateObject(name);
        go.AddComponent<Image>();
        auto& pedal = go.AddComponent<AxisButton>();
        pedal.axisName = "Throttle";
        pedal.value = value;
        return pedal;
    }
    static void Press(AxisButton& b) { b.OnPointerDown(PointerEventData{}); }
    static void Lift(AxisButton& b) { b.OnPointerUp(PointerEventData{}); }
    static float Axis() { return Input::GetAxis("Throttle"); }

    // Members initialise in declaration order and Pedal() creates its objects in the world, so the
    // world must stay above both pedals.
    World world;
    AxisButton& gas = Pedal("Gas", 1);
    AxisButton& brake = Pedal("Brake", -1);
};

TEST_F(Pedals, APedalHoldsItsAxisWhilePressed) {
    Press(gas);
    EXPECT_EQ(Axis(), 1);
    EXPECT_TRUE(gas.held());
    Lift(gas);
    EXPECT_EQ(Axis(), 0);
    EXPECT_FALSE(gas.held());
}

TEST_F(Pedals, TheLastPressWinsAndLettingGoHandsTheAxisBack) {
    Press(gas);
    Press(brake);
    EXPECT_EQ(Axis(), -1);
    Lift(brake);
    EXPECT_EQ(Axis(), 1);
    Press(brake);
    // Brake is the later press here, so releasing the older gas leaves the axis at -1.
    Lift(gas);
    EXPECT_EQ(Axis(), -1);
    Lift(brake);
    EXPECT_EQ(Axis(), 0);
}

TEST_F(Pedals, APedalSwitchedOffUnderTheFingerLetsGo) {
    Press(gas);
    gas.gameObject().SetActive(false);
    EXPECT_EQ(Axis(), 0);
    // Its release, arriving later, changes nothing.
    Press(brake);
    Lift(gas);
    EXPECT_EQ(Axis(), -1);
}

TEST_F(Pedals, AnInactivePedalIsNotHeld) {
    gas.interactable = false;
    Press(gas);
    EXPECT_EQ(Axis(), 0);
    EXPECT_FALSE(gas.held());
}

} // namespace
} // namespace furrow::testing
