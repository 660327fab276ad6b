/*
 * Checks what ignoring collisions between two bodies changes, and what it leaves alone. Cart
 * builds a dynamic cart whose kinematic load overlaps it, and the tests step that world and
 * measure how far the cart is pushed. The bucket's trigger is watched through a ContactProbe,
 * since ignoring the pair must not hide the load from it.
 */
#include "ContactProbe.h"
#include "tests/support/PhysicsScene.h"

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::testing;

namespace {

// A cart on the ground with a load made kinematic inside its front, as a
// loader's bucket holds a bale: the load's box pokes into the cart's.
struct Cart {
    // The world comes first because the members below build their objects in it, and the cart
    // precedes the bucket and load that become its children.
    World w;
    GameObject& ground = MakeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& cart = MakeBox(w, "Cart", {0, 0.5f, 0}, {2, 1, 3});
    Rigidbody& cartBody = Body(cart, false);
    GameObject& bucket = MakeBox(w, "Bucket", {0, 0.75f, 1.5f}, {2, 1.5f, 1.5f}, true, &cart.transform());
    ContactProbe& bucketProbe = bucket.AddComponent<ContactProbe>();
    // The load spans z 0.8 to 1.8 and the cart ends at 1.5, so they overlap by 0.7 m.
    GameObject& load = MakeBox(w, "Load", {0, 0.9f, 1.3f}, {1, 1, 1}, false, &cart.transform());
    Rigidbody& loadBody = Body(load, true);

    static Rigidbody& Body(GameObject& go, bool kinematic) {
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetMass(kinematic ? 300 : 2000);
        rb.SetIsKinematic(kinematic);
        return rb;
    }
};

TEST(IgnoreCollision, ALoadHeldInsideItsCarrierNoLongerPushesItButItsTriggersStillSeeIt) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        Cart s;
        if (ignore) Physics::IgnoreCollision(s.loadBody, s.cartBody);
        EXPECT_EQ(Physics::GetIgnoreCollision(s.loadBody, s.cartBody), ignore);
        Vector3 start = s.cart.transform().position();
        Steps(s.w, 150);
        float moved = Vector3::Distance(s.cart.transform().position(), start);
        if (ignore)
            EXPECT_LT(moved, 0.01f);
        else
            EXPECT_GT(moved, 0.05f); // without it the cart drives itself off its load
        EXPECT_GT(s.bucketProbe.Count("stay Load"), 100);
    }
}

TEST(IgnoreCollision, CollisionsComeBackWhenTheIgnoreIsLifted) {
    Cart s;
    Steps(s.w, 1);
    Physics::IgnoreCollision(s.loadBody, s.cartBody); // once they already touch
    // These steps let the push from the first contact die away before the resting place is read.
    Steps(s.w, 20);
    Vector3 held = s.cart.transform().position();
    Steps(s.w, 100);
    EXPECT_LT(Vector3::Distance(s.cart.transform().position(), held), 0.01f);
    Physics::IgnoreCollision(s.loadBody, s.cartBody, false);
    // Asked with the bodies swapped: the pair has no order.
    EXPECT_FALSE(Physics::GetIgnoreCollision(s.cartBody, s.loadBody));
    Vector3 start = s.cart.transform().position();
    Steps(s.w, 150);
    EXPECT_GT(Vector3::Distance(s.cart.transform().position(), start), 0.05f);
    // Neither setting nor lifting the ignore may restart the trigger contact, so one enter covers
    // the whole run.
    EXPECT_EQ(s.bucketProbe.Count("exit Load"), 0);
    EXPECT_EQ(s.bucketProbe.Count("enter Load"), 1);
}

} // namespace
