/*
 * Drives tractors, a combine and a trailer over flat ground and slopes and checks speed, heading,
 * position and engine state. Most checks use bands, because the motion comes out of the physics
 * simulation, but a vehicle that has come to rest must read exactly zero. The usual pattern is to
 * build a world, hold one input for some seconds and then read the controller; speeds are in km/h
 * and a frame lasts 0.02 s. The last two tests let the autopilot and the player's controls do the
 * driving.
 */
#include "ContactProbe.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/VehicleRig.h"

#include "engine/input/Input.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/vehicle/Autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace furrow;
using namespace furrow::testing;

namespace {

// The order of the fields is throttle, brake, steer, handbrake. A negative throttle asks for
// reverse.
const VehicleInput kIdle{};
const VehicleInput kFull{1, 0, 0, false};
const VehicleInput kBrake{0, 1, 0, false};

float Heading(const VehicleController& v) {
    // Forward along +Z gives 0, along +X 90 and along -X -90. The result jumps from 180 to -180
    // when a turn passes half a circle, so a check must either read it before that or take its
    // absolute value.
    Vector3 f = v.transform().forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg; // positive: turned right
}

// Holds the input until the speed reaches kmh (or the time runs out).
void DriveUpTo(World& w, VehicleController& v, VehicleInput in, float kmh, float seconds = 20) {
    // The speed is tested before a frame is run, so a vehicle that is already fast enough is left
    // alone. Running out of time is not reported; a test that depends on the speed has to check
    // it.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f) && v.speed() < kmh; ++i)
        Hold(w, v, in, 0.02f);
}

// Ground rising along +Z by rise metres over length metres, from z = 0.
void MakeSlope(World& w, float length, float rise) {
    auto& go = w.CreateObject("Terrain");
    go.transform().SetPosition({-50, 0, -20});
    auto& t = go.AddComponent<Terrain>();
    int n = 65;
    std::vector<float> h(static_cast<std::size_t>(n * n));
    // The terrain starts at z = -20, so a row's world z is its distance along the terrain minus
    // 20. Divided by length this gives a height from 0 to 1, and max keeps the approach flat. For
    // a length of 150, row 8 lies at 21.25 - 20 = 1.25 m and gets 0.0083, which is 0.1 m at a rise
    // of 12; row 64 lies at 150 m and gets 1.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            h[static_cast<std::size_t>(z * n + x)] =
                std::max(0.0f, (z * (length + 20) / (n - 1) - 20) / length);
    t.SetResolution(n);
    t.SetSize({100, length + 20});
    t.SetHeightScale(rise);
    t.SetHeights(h);
    go.AddComponent<TerrainCollider>();
}

TEST(Vehicle, ReadsZeroAtRestThenAcceleratesIntoItsSpeedBand) {
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    Hold(w, t, kIdle, 3);
    EXPECT_EQ(t.speed(), 0);
    EXPECT_EQ(t.forwardSpeed(), 0);
    EXPECT_NEAR(t.transform().position().y, 0, 0.02f); // wheels placed where they sit loaded

    Hold(w, t, kFull, 3);
    EXPECT_GT(t.speed(), 12);
    EXPECT_LT(t.speed(), 32);
    // The peak is read once a second. Together with the last reading it shows that the tractor
    // gets close to its top speed and does not run past it.
    float top = 0;
    for (int i = 0; i < 12; ++i) {
        Hold(w, t, kFull, 1);
        top = std::max(top, t.speed());
    }
    EXPECT_GT(t.speed(), 37);
    EXPECT_LT(top, 41);
    EXPECT_GT(t.forwardSpeed(), 37);
    EXPECT_EQ(t.currentGear(), 4);
    EXPECT_NEAR(t.transform().position().x, 0, 0.5f); // straight on
}

TEST(Vehicle, BrakesToAStandstill) {
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    DriveUpTo(w, t, kFull, 30);
    ASSERT_GE(t.speed(), 30);
    float from = t.transform().position().z;
    int steps = 0;
    // The limit of 300 steps, or 6 s, ends the loop for a tractor that never stops; the 3 s check
    // below then fails.
    while (t.speed() > 0 && steps < 300) {
        Hold(w, t, kBrake, 0.02f);
        ++steps;
    }
    EXPECT_LT(steps * 0.02f, 3.0f);
    EXPECT_LT(t.transform().position().z - from, 15);
    Hold(w, t, kIdle, 3);
    EXPECT_EQ(t.speed(), 0);
    EXPECT_LT(std::fabs(t.transform().position().z - from), 15);
}

TEST(Vehicle, HandbrakeAloneStopsIt) {
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    DriveUpTo(w, t, kFull, 25);
    Hold(w, t, {0, 0, 0, true}, 4);
    EXPECT_EQ(t.speed(), 0);
    EXPECT_NEAR(t.transform().position().x, 0, 1); // the locked rear keeps it straight
}

TEST(Vehicle, SteersBothWaysLessAtSpeed) {
    for (float steer : {1.0f, -1.0f}) {
        World w;
        MakeFlatGround(w);
        auto& t = MakeTractor(w, {0, 0.05f, 0});
        EXPECT_FLOAT_EQ(t.steerLimit(), t.maxSteerAngle);
        Hold(w, t, {0.4f, 0, steer, false}, 3);
        // Multiplying by steer folds both directions into one check: a heading of -60 with steer
        // -1 counts as 60.
        EXPECT_GT(Heading(t) * steer, 45) << steer;                // a tight turn
        EXPECT_GT(t.transform().position().x * steer, 2) << steer; // towards that side
    }
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    DriveUpTo(w, t, kFull, 38);
    EXPECT_LT(t.steerLimit(), t.highSpeedSteerAngle + 2);
}

TEST(Vehicle, EngineOffGivesNoDrive) {
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    t.StopEngine();
    Hold(w, t, kFull, 3);
    EXPECT_EQ(t.speed(), 0);
    EXPECT_EQ(t.engineRpm(), 0);

    t.ToggleEngine();
    EXPECT_TRUE(t.engineRunning());
    DriveUpTo(w, t, kFull, 25);
    t.ToggleEngine();
    float cutoff = t.speed(), last = cutoff;
    // Full throttle is held with the engine off for 3 s. The reading may only fall, with 0.01 km/h
    // allowed between two samples.
    for (int i = 0; i < 30; ++i) {
        Hold(w, t, kFull, 0.1f);
        // The reading is a short mean, so it may catch up a little first.
        EXPECT_LE(t.speed(), i < 2 ? cutoff + 0.5f : last + 0.01f) << i;
        last = t.speed();
    }
    EXPECT_LT(last, cutoff - 1);
    t.StartEngine();
    Hold(w, t, kFull, 2);
    EXPECT_GT(t.speed(), last + 2);
}

TEST(Vehicle, ReversesOnlyOnceStopped) {
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    VehicleInput back{-1, 0, 0, false};
    Hold(w, t, back, 6);
    EXPECT_TRUE(t.reverse());
    // With a reverseTopSpeed of 10, say, the reading would have to lie between -8 and -11.
    EXPECT_LT(t.forwardSpeed(), -t.reverseTopSpeed + 2);
    EXPECT_GT(t.forwardSpeed(), -t.reverseTopSpeed - 1);

    // Forward throttle while rolling back brakes first.
    float z = t.transform().position().z;
    // 0.3 s is too short to stop: the tractor must still be in reverse and still be moving back.
    // The next 3 s are enough to stop, change direction and pull away.
    Hold(w, t, kFull, 0.3f);
    EXPECT_TRUE(t.reverse());
    EXPECT_LT(t.transform().position().z, z);
    Hold(w, t, kFull, 3);
    EXPECT_FALSE(t.reverse());
    EXPECT_GT(t.forwardSpeed(), 5);
}

TEST(Vehicle, ClimbsAGentleSlopeAndParksOnIt) {
    World w;
    MakeSlope(w, 150, 12); // 8 %
    auto& t = MakeTractor(w, {0, 0.05f, -10});
    Hold(w, t, kFull, 15);
    // A height of 4 m out of 12 is reached at z = 50, so the tractor has driven about 60 m from
    // its start at z = -10.
    EXPECT_GT(t.transform().position().y, 4);
    EXPECT_GT(t.speed(), 15);

    // Let go on the slope: it holds; switched off it stays parked.
    Hold(w, t, kBrake, 3);
    Hold(w, t, kIdle, 2);
    Vector3 parked = t.transform().position();
    // With the controller disabled, the parking hold has to last without it reading any input.
    t.SetEnabled(false);
    Hold(w, t, kIdle, 5);
    EXPECT_LT(Vector3::Distance(t.transform().position(), parked), 0.1f);
    // Coupled for towing, the parking brake lets go and it rolls back down.
    t.towCoupled = true;
    // After 5 s at rest the body may be asleep, and a sleeping body would not start to roll when
    // the brake lets go.
    t.GetComponent<Rigidbody>()->WakeUp();
    Hold(w, t, kIdle, 5);
    EXPECT_LT(t.transform().position().z, parked.z - 2);
}

TEST(Vehicle, StandsStillOnASlopeWhicheverWayItFaces) {
    // At 0 and 180 degrees the slope pulls along the rolling direction of the wheels, at 90 along
    // the axles, and at 45 both ways.
    for (float yaw : {0.0f, 45.0f, 90.0f, 180.0f}) {
        World w;
        MakeSlope(w, 150, 12);
        auto& t = MakeTractor(w, {0, 1.0f, 20}, yaw);
        Hold(w, t, kIdle, 1.5f);
        Vector3 settled = t.GetComponent<Rigidbody>()->position();
        Hold(w, t, kIdle, 1.5f); // brakes alone would let it creep sideways
        EXPECT_LT(Vector3::Distance(t.GetComponent<Rigidbody>()->position(), settled), 0.01f) << yaw;
        EXPECT_EQ(t.speed(), 0) << yaw;
    }
}

TEST(Vehicle, WheelsRollOverTriggerCells) {
    float speeds[2];
    for (int cells : {0, 1}) {
        World w;
        MakeFlatGround(w);
        std::vector<ContactProbe*> probes;
        // The first pass, with cells at 0, builds none and gives the speed to compare with. The
        // same variable is the index into speeds.
        for (int i = 0; cells && i < 200; ++i) {
            // Four cells to a row, at x = -3, -1, 1 and 3, with rows 2 m apart: i = 5 lands at x =
            // -1, z = 2. The 2 m cells leave no gaps, so the wheels are over triggers as they
            // drive.
            auto& cell = MakeBox(w, "Cell", {(i % 4 - 1.5f) * 2, 0.1f, (i / 4) * 2.0f}, {2, 0.2f, 2}, true);
            probes.push_back(&cell.AddComponent<ContactProbe>());
        }
        auto& t = MakeTractor(w, {0, 0.05f, 0});
        Hold(w, t, kFull, 5);
        for (int i = 0; i < t.wheelCount(); ++i)
            EXPECT_TRUE(t.WheelGrounded(i)) << i;
        speeds[cells] = t.speed();
    }
    EXPECT_NEAR(speeds[1], speeds[0], 0.5f);
}

TEST(Vehicle, VisualWheelsSpinWithTheGround) {
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    Transform& rear = *t.wheels[2].transform;
    // Taken in the tractor's own frame, so that the distance driven drops out of the later
    // comparison.
    Vector3 rest = t.transform().InverseTransformPoint(rear.position());
    DriveUpTo(w, t, kFull, 20);
    Hold(w, t, {0.3f, 0, 0, false}, 0.5f);
    float v = t.speed() / 3.6f;
    // Metres per second over the circumference, times 60: 20 km/h is 5.56 m/s, which turns a wheel
    // of 0.8 m radius at about 66 rpm and one of 0.55 m at about 97.
    float expected = v / (2 * Mathf::PI * 0.8f) * 60;
    EXPECT_NEAR(t.WheelRpm(2), expected, expected * 0.05f);
    EXPECT_NEAR(t.WheelRpm(0), v / (2 * Mathf::PI * 0.55f) * 60, expected * 0.1f);
    // It stays at its corner and turns about its axle.
    EXPECT_LT(Vector3::Distance(t.transform().InverseTransformPoint(rear.position()), rest), 0.1f);
    Quaternion before = rear.localRotation();
    Hold(w, t, {0.3f, 0, 0, false}, 0.1f);
    Vector3 axle = rear.localRotation() * Vector3::right();
    // At about 66 rpm a wheel turns some 40 degrees in 0.1 s, so one degree is plenty to tell
    // rolling from standing.
    EXPECT_GT(Quaternion::Angle(before, rear.localRotation()), 1);
    EXPECT_NEAR(axle.x, 1, 1e-3f);
}

TEST(Vehicle, CombineIsHeavierSlowerAndSteersWithItsRearAxle) {
    World w;
    MakeFlatGround(w);
    auto& c = MakeCombine(w, {0, 0.05f, 0});
    auto& t = MakeTractor(w, {20, 0.05f, 0});
    Hold(w, c, kIdle, 1);
    EXPECT_GT(c.GetComponent<Rigidbody>()->mass(), 2 * t.GetComponent<Rigidbody>()->mass());
    for (int i = 0; i < 750; ++i) {
        // Hold runs the world for one vehicle, and calling it for both would pass the time twice.
        // Both inputs are set here and the world is stepped once.
        c.input = t.input = kFull;
        w.Frame(0.02);
        if (i == 200) {
            EXPECT_LT(c.speed(), t.speed()); // slower off the mark too
        }
    }
    EXPECT_GT(c.speed(), 23);
    EXPECT_LT(c.speed(), 26);
    Hold(w, c, {0.5f, 0, 1, false}, 4);
    // Steer 1 must still turn the machine to the right although the steered wheels are at the
    // back, where they have to point the other way.
    EXPECT_GT(Heading(c), 45);
}

TEST(Vehicle, HitchedTrailerFollowsThroughATurnWithoutSeparating) {
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    auto& trailer = MakeTrailer(w, {0, 0.05f, -4.7f});
    ConfigurableJoint& hitch = Hitch(trailer, t);
    auto separation = [&] {
        Vector3 eye = trailer.transform().TransformPoint(hitch.anchor());
        Vector3 pin = t.transform().TransformPoint(hitch.connectedAnchor());
        return Vector3::Distance(eye, pin);
    };
    float worst = 0;
    auto run = [&](VehicleInput in, float seconds) {
        // The cast drops fractions of a frame. The turn below passes 0.02f, which gives exactly
        // one frame, so it can check the heading in between. Going frame by frame also lets worst
        // catch a gap that opens only for a moment.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            Hold(w, t, in, 0.02f);
            worst = std::max(worst, separation());
        }
    };
    run(kIdle, 1);
    // The trailer starts at z = -4.7 behind a tractor at 0, so a pin at -2.1 puts the eye 2.6 m
    // ahead of the trailer's origin.
    EXPECT_NEAR(hitch.connectedAnchor().z, -2.1f, 0.05f);
    run(kFull, 6);
    EXPECT_GT(t.speed(), 25);
    // Round until facing back the way it came, then stop.
    for (int i = 0; i < 500 && std::fabs(Heading(t)) < 160; ++i)
        run({0.5f, 0, 1, false}, 0.02f);
    run(kBrake, 3);
    run(kIdle, 3);
    EXPECT_LT(worst, 0.03f);
    EXPECT_GT(std::fabs(Heading(t)), 150); // the wheels take a moment to straighten
    // The trailer ended up behind the tractor, facing its way.
    Vector3 behind = trailer.transform().position() - t.transform().position();
    EXPECT_LT(Vector3::Dot(behind, t.transform().forward()), -3);
    // A dot product of 0.7 allows the trailer to stand up to about 45 degrees off the tractor's
    // direction.
    EXPECT_GT(Vector3::Dot(trailer.transform().forward(), t.transform().forward()), 0.7f);
    EXPECT_EQ(trailer.speed(), 0);
}

TEST(Autopilot, DrivesToAPointWithoutJumpsAndStopsThere) {
    World w;
    MakeFlatGround(w);
    auto& t = MakeTractor(w, {0, 0.05f, 0});
    Vector3 target{40, 0, 60};
    Vector3 last = t.transform().position();
    bool arrived = false;
    float fastest = 0;
    for (int i = 0; i < 2000 && !arrived; ++i) {
        // The autopilot is asked again before each frame and answers true on arrival. The target
        // is about 72 m away, some 13 s at 20 km/h, well inside the limit of 2000 frames or 40 s.
        arrived = DriveTowards(t, target, 20);
        w.Frame(0.02);
        Vector3 now = t.transform().position();
        // At 25 km/h a frame covers about 0.14 m. With 1 cm to spare, a vehicle that was moved
        // instead of driven would exceed this.
        EXPECT_LT(Vector3::Distance(now, last), 25 / 3.6f * 0.02f + 0.01f) << "frame " << i;
        last = now;
        fastest = std::max(fastest, t.speed());
    }
    EXPECT_TRUE(arrived);
    EXPECT_LT(Vector3::Distance({last.x, 0, last.z}, target), 3);
    EXPECT_GT(fastest, 17);
    EXPECT_LT(fastest, 23);
}

TEST(Vehicle, ReadsPlayerControlsFromTheChosenSource) {
    struct Case {
        const char* what;
        bool tilt, wheel;
        float expectedSteer;
    } cases[] = {
        {"keys", false, false, 1}, {"tilt", true, false, -0.6f}, {"on-screen wheel", false, true, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Input keeps its state outside the world, so a new World does not clear it. It is reset
        // before each case and once after the loop, to keep held keys from reaching other tests.
        Input::ResetClassState();
        World w;
        MakeFlatGround(w);
        auto& t = MakeTractor(w, {0, 0.05f, 0});
        t.readInput = true;
        t.tiltSteering = c.tilt;
        t.steeringWheelControl = c.wheel;
        Input::SetKey(Key::W, true);
        // The three sources are fed at the same time with different values, so the steer that
        // comes out tells which one was read: 1 from the key, -0.3 * 2 = -0.6 from the tilt, 0.4
        // from the wheel.
        Input::SetKey(Key::D, true);
        Input::SetAcceleration({-0.3f, -0.9f, 0}); // tilted left: steer 2 per g
        Input::SetVirtualAxis("SteeringWheel", 0.4f);
        for (int i = 0; i < 100; ++i)
            w.Frame(0.02);
        EXPECT_FLOAT_EQ(t.input.throttle, 1);
        EXPECT_NEAR(t.input.steer, c.expectedSteer, 1e-5f);
        EXPECT_GT(t.speed(), 5);
        t.canControl = false; // the game takes the wheel away
        // The key is released only after control is taken away. The throttle staying at 1
        // therefore shows that the keys are not read any more.
        Input::SetKey(Key::W, false);
        for (int i = 0; i < 200; ++i)
            w.Frame(0.02);
        EXPECT_FLOAT_EQ(t.input.throttle, 1); // no longer read
        EXPECT_EQ(t.speed(), 0);              // and not obeyed: it parked
    }
    Input::ResetClassState();
}

} // namespace
