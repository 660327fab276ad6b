#include "game/vehicle/CarWheelRotator.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <cmath>

namespace furrow::testing {
namespace {

constexpr double kStep = 0.02;

// A trailer in free flight at a steady speed, turned to face east, with the
// two wheels of the game's trailers: a sphere collider each (scaled, as a
// designer may) and a hub mesh below it that the rotator turns.
struct Trailer {
    World world;
    GameObject& body = world.CreateObject("Trailer");
    Rigidbody& rb = Body();
    GameObject& left = Wheel("WheelLeft", -1.2f);
    GameObject& right = Wheel("WheelRight", 1.2f);
    CarWheelRotator& rotator = Rotator();

    Rigidbody& Body() {
        body.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        body.AddComponent<BoxCollider>().SetSize({2, 0.5f, 4});
        auto& r = body.AddComponent<Rigidbody>();
        r.SetUseGravity(false);
        return r;
    }
    GameObject& Wheel(const char* name, float x) {
        GameObject& w = world.CreateObject(name, &body.transform());
        w.transform().SetLocalPosition({x, -0.5f, -0.5f});
        w.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
        w.AddComponent<SphereCollider>().SetRadius(0.3f); // 0.45 m in the world
        world.CreateObject("Hub", &w.transform());
        return w;
    }
    CarWheelRotator& Rotator() {
        auto& r = body.AddComponent<CarWheelRotator>();
        for (GameObject* w : {&left, &right}) {
            r.WheelsWithoutSteer.emplace_back(w->transform().Find("Hub"));
            r.wheelColliders.emplace_back(w->GetComponent<SphereCollider>());
        }
        return r;
    }
    Transform& Hub(GameObject& wheel) { return *wheel.transform().Find("Hub"); }
    void Roll(float speed, double seconds) {
        rb.SetVelocity(body.transform().forward() * speed);
        for (double t = 0; t < seconds - 1e-9; t += kStep) {
            world.Frame(kStep);
            rb.SetVelocity(body.transform().forward() * speed);
        }
    }
    // Where the top of the hub has gone, along the way the trailer faces.
    float TopForward(GameObject& wheel) {
        Transform& hub = Hub(wheel);
        Vector3 top = hub.TransformPoint({0, 1, 0}) - hub.position();
        return Vector3::Dot(top.normalized(), body.transform().forward());
    }
};

class CarWheelRotatorTest : public ::testing::Test {
protected:
    void SetUp() override { FreshApplication(); }
    void TearDown() override { FreshApplication(); }
};

TEST_F(CarWheelRotatorTest, AWheelTurnsAsFastAsItRollsTopFirstTheWayTheTrailerGoes) {
    Trailer t;
    t.world.Frame(kStep); // starts
    // 2 m/s on 0.45 m wheels: 42.4 rpm, 254.6 degrees a second.
    const float rpm = 2 / (2 * Mathf::PI * 0.45f) * 60;
    t.Roll(2, 0.1);
    EXPECT_NEAR(CarWheelRotator::Rpm(*t.left.GetComponent<SphereCollider>()), rpm, 0.5f);
    // A quarter of a second more: about 64 degrees on, top ahead of the hub.
    Quaternion before = t.Hub(t.left).localRotation();
    t.Roll(2, 0.25);
    float turned = Quaternion::Angle(before, t.Hub(t.left).localRotation());
    EXPECT_NEAR(turned, rpm / 60 * 360 * 0.25f, 4);
    for (GameObject* w : {&t.left, &t.right}) {
        SCOPED_TRACE(w->name());
        EXPECT_GT(t.TopForward(*w), 0.5f);
        // About its own axle only.
        EXPECT_NEAR(Vector3::Dot(t.Hub(*w).right(), t.body.transform().right()), 1, 1e-3f);
    }
}

TEST_F(CarWheelRotatorTest, BackingUpTurnsTheWheelsBackAndStandingStillHoldsThem) {
    Trailer t;
    t.world.Frame(kStep);
    t.Roll(-1.5f, 0.3);
    EXPECT_LT(t.TopForward(t.left), -0.3f);
    EXPECT_LT(CarWheelRotator::Rpm(*t.right.GetComponent<SphereCollider>()), 0);
    t.Roll(0, 0.1);
    Quaternion still = t.Hub(t.right).localRotation();
    t.Roll(0, 0.5);
    EXPECT_NEAR(Quaternion::Angle(still, t.Hub(t.right).localRotation()), 0, 0.01f);
}

} // namespace
} // namespace furrow::testing
