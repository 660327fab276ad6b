/*
 * Checks where the chase and orbit cameras put the view. A test builds a Rig, adds a camera
 * component to `eye`, aims it at a target, advances the world with Steps and reads the eye's
 * transform. The chase camera derives its place from the target's position and heading; the orbit
 * camera takes over the present view and is then turned by calls to Orbit.
 */
#include "tests/support/PhysicsScene.h"

#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/OrbitCamera.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::testing;

namespace {

// The World must be declared first, because the initialisers of `car` and `eye` create their
// objects in it.
struct Rig {
    World w;
    GameObject& car = w.CreateObject("Car");
    GameObject& eye = w.CreateObject("Camera");
};

float YawOf(const Transform& t) { return t.eulerAngles().y; }

TEST(ChaseCamera, SitsBehindAndAboveThenEasesRoundATurn) {
    Rig r;
    r.car.transform().SetPosition({10, 2, 0});
    auto& chase = r.eye.AddComponent<ChaseCamera>();
    chase.target = &r.car.transform();
    chase.distance = 6;
    chase.height = 3;
    chase.heightOffset = 1;
    Steps(r.w, 1);
    // The first step places the camera without easing: height 2 + 3 = 5, and 6 behind a car facing
    // +Z gives z = -6. It looks at the car's height plus the offset, 2 + 1 = 3.
    Vector3 p = r.eye.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    EXPECT_NEAR(p.z, -6, 1e-4f);
    Vector3 look = (Vector3{10, 3, 0} - p).normalized();
    EXPECT_NEAR(Vector3::Dot(r.eye.transform().forward(), look), 1, 1e-5f);

    // The car turns to face +X: the camera comes round, not at once.
    r.car.transform().SetEulerAngles({0, 90, 0});
    Steps(r.w, 5);
    float yaw = YawOf(r.eye.transform());
    EXPECT_GT(yaw, 5);
    EXPECT_LT(yaw, 60);
    // Long enough to settle: behind a car facing +X means x = 10 - 6 = 4.
    Steps(r.w, 200);
    p = r.eye.transform().position();
    EXPECT_NEAR(p.x, 4, 0.05f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    EXPECT_NEAR(Vector3::Distance({p.x, 0, p.z}, {10, 0, 0}), 6, 1e-3f); // always at its distance
}

TEST(ChaseCamera, CutsToANewTargetAndStaysStillWhenDisabled) {
    Rig r;
    auto& other = r.w.CreateObject("Other");
    // A yaw of 180 faces -Z, so behind this target is +Z, at 50 plus the distance. Reaching it in
    // one step shows a cut, not an ease.
    other.transform().SetPositionAndRotation({-50, 0, 50}, Quaternion::Euler(0, 180, 0));
    auto& chase = r.eye.AddComponent<ChaseCamera>();
    chase.target = &r.car.transform();
    Steps(r.w, 3);
    chase.target = &other.transform();
    Steps(r.w, 1);
    Vector3 p = r.eye.transform().position();
    EXPECT_NEAR(p.x, -50, 1e-3f);
    EXPECT_NEAR(p.z, 50 + chase.distance, 1e-3f);

    chase.SetEnabled(false);
    other.transform().SetPosition({0, 0, 0});
    Steps(r.w, 10);
    EXPECT_EQ(r.eye.transform().position(), p);
}

TEST(OrbitCamera, AddedAtRunTimeKeepsTheViewThenCirclesWithinItsLimits) {
    Rig r;
    r.car.transform().SetPosition({0, 1, 0});
    auto& chase = r.eye.AddComponent<ChaseCamera>();
    chase.target = &r.car.transform();
    Steps(r.w, 2);
    Vector3 before = r.eye.transform().position();
    // Leaves the orbit camera as the only one of the two moving the eye.
    chase.SetEnabled(false);

    auto& orbit = r.eye.AddComponent<OrbitCamera>();
    orbit.target = &r.car.transform();
    orbit.distance = Vector3::Distance(before, {0, 1, 0});
    orbit.readInput = false;
    Steps(r.w, 1);
    EXPECT_LT(Vector3::Distance(r.eye.transform().position(), before), 1e-3f);

    orbit.Orbit(90, 0);
    Steps(r.w, 1);
    Vector3 p = r.eye.transform().position();
    EXPECT_LT(p.x, -1); // from behind (-Z) round to the left (-X)
    EXPECT_NEAR(Vector3::Distance(p, {0, 1, 0}), orbit.distance, 1e-3f);
    // Both turns overshoot the pitch range, and the pitch is read with no step between, so Orbit
    // itself has to clamp.
    orbit.Orbit(0, 500);
    EXPECT_FLOAT_EQ(orbit.pitch(), orbit.yMaxLimit);
    orbit.Orbit(0, -500);
    EXPECT_FLOAT_EQ(orbit.pitch(), orbit.yMinLimit);
}

} // namespace
