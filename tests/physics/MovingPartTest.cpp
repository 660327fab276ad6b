#include "tests/support/PhysicsScene.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::testing;

namespace {

// Raises its object's arm in the frame update, as an animator does.
class Raise : public Component {
public:
    float degrees = 0;
    void Update() override {
        degrees = std::min(degrees + 60 * Time::deltaTime(), 60.0f);
        transform().SetLocalRotation(Quaternion::Euler(-degrees, 0, 0));
    }
};

TEST(MovingParts, ASolidPartRaisedOnADrivenBodyIsWhereItIsDrawn) {
    for (auto mode : {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate}) {
        SCOPED_TRACE(static_cast<int>(mode));
        World w;
        MakeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        GameObject& cart = MakeBox(w, "Cart", {0, 0.5f, 0}, {2, 1, 3});
        auto& body = cart.AddComponent<Rigidbody>();
        body.SetMass(2000);
        body.SetInterpolation(mode);
        body.SetSleepThreshold(0); // kept awake, as a vehicle being driven
        GameObject& arm = w.CreateObject("Arm", &cart.transform());
        arm.transform().SetLocalPosition({0, 0.5f, 1.5f});
        GameObject& bucket = MakeBox(w, "Bucket", {0, 0, 0}, {1, 0.5f, 1}, false, &arm.transform());
        bucket.transform().SetLocalPosition({0, 0, 1});
        arm.AddComponent<Raise>();
        // Frames shorter than the physics step, as the game runs.
        for (int i = 0; i < 90; ++i)
            w.Frame(1.0 / 60);
        Vector3 drawn = bucket.transform().position();
        EXPECT_GT(drawn.y, 1.8f);
        auto hit = Physics::Raycast(drawn + Vector3{0, 5, 0}, Vector3::down(), 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->collider->gameObject(), &bucket);
        // Tilted with the arm: the top face is 0.25 / cos 60 above the centre there.
        EXPECT_NEAR(hit->point.y, drawn.y + 0.5f, 0.02f);
    }
}

} // namespace
