#include "engine/vehicle/Drivetrain.h"

#include <gtest/gtest.h>

using namespace furrow;

namespace {

TEST(Drivetrain, TorqueFollowsTheCurveAndStopsPastMaxRpm) {
    Drivetrain d;
    d.maxTorque = 400;
    d.maxRpm = 2000;
    d.torqueCurve = {{0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    struct Case {
        float rpm, torque;
    } cases[] = {{0, 200}, {500, 300}, {1000, 400}, {1500, 300}, {2000, 200}, {2001, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(d.TorqueAt(c.rpm), c.torque, 1e-3f) << c.rpm;
}

// The driven wheels turn at wheelRpm for a while.
int RunWheels(Drivetrain& d, float wheelRpm, float seconds) {
    int changes = 0, last = d.currentGear;
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
        d.Update(wheelRpm, true, 0.02f);
        if (d.currentGear != last) ++changes, last = d.currentGear;
    }
    return changes;
}

TEST(Drivetrain, AutomaticShiftsUpAndDownWithoutHunting) {
    Drivetrain d;
    d.gearRatios = {3.0f, 1.8f, 1.0f}; // total 30, 18 and 10 with the final drive
    d.shiftUpRpm = 2000;
    d.shiftDownRpm = 1100;
    RunWheels(d, 70, 1); // 2100 rpm in 1st, 1260 in 2nd
    EXPECT_EQ(d.currentGear, 2);
    EXPECT_NEAR(d.rpm(), 1260, 1);
    // 2050 rpm in 2nd would be 1139 in 3rd, hardly above the down shift
    // point: it stays in 2nd instead of shifting back and forth.
    EXPECT_EQ(RunWheels(d, 2050.0f / 18, 2), 0);
    EXPECT_EQ(d.currentGear, 2);
    RunWheels(d, 2300.0f / 18, 1);
    EXPECT_EQ(d.currentGear, 3);
    RunWheels(d, 30, 2); // slowing right down
    EXPECT_EQ(d.currentGear, 1);
}

TEST(Drivetrain, NoDriveWhileShiftingInNeutralOrWithTheEngineOff) {
    Drivetrain d;
    d.Update(0, true, 0.02f);
    EXPECT_GT(d.AxleTorque(), 0);
    EXPECT_EQ(d.rpm(), d.idleRpm); // the clutch slips at standstill

    d.automaticGearbox = false;
    d.currentGear = 0;
    d.Update(0, true, 0.02f);
    EXPECT_EQ(d.AxleTorque(), 0);

    d.currentGear = 2;
    d.Update(100, false, 0.02f);
    EXPECT_EQ(d.rpm(), 0);
    EXPECT_EQ(d.AxleTorque(), 0);

    d.automaticGearbox = true;
    d.currentGear = 1;
    d.Update(2200.0f / d.Ratio(), true, 0.02f); // starts a shift
    EXPECT_TRUE(d.changingGear);
    EXPECT_EQ(d.AxleTorque(), 0);
    RunWheels(d, 2200.0f / 35, d.shiftTime + 0.05f);
    EXPECT_FALSE(d.changingGear);
    EXPECT_EQ(d.currentGear, 2);
    EXPECT_GT(d.AxleTorque(), 0);
}

TEST(Drivetrain, ManualGearboxHoldsItsGear) {
    Drivetrain d;
    d.automaticGearbox = false;
    d.currentGear = 1;
    EXPECT_EQ(RunWheels(d, 2300.0f / 35, 2), 0);
    EXPECT_FALSE(d.changingGear);
    d.reverse = true;
    EXPECT_FLOAT_EQ(d.Ratio(), d.reverseRatio * d.finalDrive);
}

} // namespace
