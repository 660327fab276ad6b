/*
 * Exercises ConfigurableJoint as a trailer hitch, a pinned bar and a hanging weight. Each scene
 * sets the motions and limits of its joint, steps the world and then measures how far the parts
 * drifted from where the joint should hold them. Hitch moves its kinematic puller through the
 * transform, one small move per physics step, and the trailer follows through the joint alone. The
 * other cases take the joint away, break it, weaken its drive or switch the trailer to kinematic
 * and back.
 */
#include "tests/support/PhysicsScene.h"

#include "engine/physics/ConfigurableJoint.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace furrow;
using namespace furrow::testing;

namespace {

using Motion = ConfigurableJointMotion;

// A kinematic puller and a skid-mounted trailer hitched 2.5 m ahead of its
// centre, on slippery ground.
struct Hitch {
    // Declaration order is construction order: the world, then the bodies, then the joint on the
    // trailer. The constructor body needs all of them.
    World w;
    GameObject& ground = MakeBox(w, "Ground", {0, -0.5f, 0}, {400, 1, 400});
    GameObject& puller = Puller();
    GameObject& trailer = Trailer();
    ConfigurableJoint& joint = trailer.AddComponent<ConfigurableJoint>();

    Hitch() {
        // The pin lies at z = 2.5 in the world, as the trailer stands at the origin. Seen from the
        // puller at z = 4 that is -1.5, the connected anchor the first test expects.
        joint.SetAnchor({0, 0, 2.5f});
        joint.SetConnectedBody(puller.GetComponent<Rigidbody>());
        joint.xMotion = joint.yMotion = joint.zMotion = Motion::Locked;
        joint.angularXMotion = Motion::Limited;
        joint.lowAngularXLimit.limit = -20;
        joint.highAngularXLimit.limit = 20;
        joint.angularYMotion = Motion::Limited;
        joint.angularYLimit.limit = 80;
        joint.angularZMotion = Motion::Limited;
        joint.angularZLimit.limit = 15;
        // Low friction keeps the ground from holding the trailer back much, so the joint decides
        // its path.
        ground.GetComponent<BoxCollider>()->SetMaterial({0.05f, 0});
    }
    GameObject& Puller() {
        auto& go = MakeBox(w, "Puller", {0, 1, 4}, {2, 2, 3});
        go.AddComponent<Rigidbody>().SetIsKinematic(true);
        return go;
    }
    GameObject& Trailer() {
        auto& go = MakeBox(w, "Trailer", {0, 0.5f, 0}, {2, 1, 4});
        go.AddComponent<Rigidbody>().SetMass(1500);
        return go;
    }
    Vector3 Pin() const { return trailer.transform().TransformPoint(joint.anchor()); }
    Vector3 ConnectedPin() const { return puller.transform().TransformPoint(joint.connectedAnchor()); }
    // The gap between the two ends of the pin, which is zero for a perfect joint.
    float Separation() const { return Vector3::Distance(Pin(), ConnectedPin()); }
    // Drives the puller forward at speed m/s, turning at turn deg/s.
    void Drive(int steps, float speed, float turn, float* worst = nullptr) {
        for (int i = 0; i < steps; ++i) {
            Transform& t = puller.transform();
            // At 4 m/s and 30 deg/s one step turns the puller by 0.6 degrees and moves it 0.08 m.
            // Turning first makes the move follow the new heading.
            t.Rotate({0, turn * 0.02f, 0}, Space::World);
            t.Translate(t.forward() * speed * 0.02f, Space::World);
            Steps(w, 1);
            // Checked after every step, so a short jerk counts even if the joint closes again.
            if (worst) *worst = std::max(*worst, Separation());
        }
    }
};

TEST(Joint, HitchedTrailerFollowsThroughATurn) {
    Hitch h;
    Steps(h.w, 5);
    EXPECT_NEAR(h.joint.connectedAnchor().z, -1.5f, 1e-3f); // configured from where they stood
    float worst = 0;
    h.Drive(100, 4, 0, &worst);
    h.Drive(200, 4, 30, &worst); // a right-hand half circle
    EXPECT_LT(worst, 0.02f);
    EXPECT_GT(h.trailer.transform().position().z, 6);
    // The trailer swung round behind the puller.
    float yaw = Vector3::Angle(h.trailer.transform().forward(), h.puller.transform().forward());
    EXPECT_LT(yaw, 45);
}

TEST(Joint, DestroyedJointReleasesTheTrailer) {
    Hitch h;
    h.Drive(50, 4, 0);
    // The joint is gone after the frame: keep where its pins were.
    Vector3 anchor = h.joint.anchor(), connected = h.joint.connectedAnchor();
    h.w.Destroy(&h.joint);
    // The puller covers 150 * 0.08 = 12 m, so a gap above 8 m means the trailer coasted for less
    // than about 4 m.
    h.Drive(150, 4, 0);
    // Loose, it coasts to a stop on the ground while the puller drives on.
    EXPECT_GT(Vector3::Distance(h.trailer.transform().TransformPoint(anchor),
                                h.puller.transform().TransformPoint(connected)),
              8);
    EXPECT_LT(h.trailer.GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

TEST(Joint, WithoutAConnectedBodyTheTrailerIsPinnedWhereItStands) {
    for (bool destroyPuller : {false, true}) {
        SCOPED_TRACE(destroyPuller ? "puller destroyed" : "connected body cleared");
        Hitch h;
        h.Drive(50, 4, 0);
        if (destroyPuller)
            h.w.Destroy(&h.puller);
        else
            h.joint.SetConnectedBody(nullptr);
        // The change takes hold in this step. The pin is read only afterwards, since the trailer
        // may still move a little until then.
        Steps(h.w, 1);
        EXPECT_EQ(h.joint.connectedBody(), nullptr);
        Vector3 pin = h.Pin();
        Steps(h.w, 1);
        EXPECT_NEAR(h.joint.connectedAnchor().z, pin.z, 0.02f); // a world point now
        // Driving away shows that the puller has lost its hold. Once destroyed it can't be driven,
        // so that case only steps.
        if (!destroyPuller) h.Drive(100, 4, 0);
        Steps(h.w, 50);
        EXPECT_LT(Vector3::Distance(h.Pin(), pin), 0.02f);
    }
}

// A 2 m bar pinned at one end to the world, twisted about the vertical.
float TwistWith(Motion yaw, float limit) {
    World w;
    auto& bar = MakeBox(w, "Bar", {0, 5, 1}, {0.2f, 0.2f, 2});
    auto& rb = bar.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    auto& j = bar.AddComponent<ConfigurableJoint>();
    // The anchor is the bar's rear end, at {0, 5, 0} in the world, where the last check expects it
    // to remain.
    j.SetAnchor({0, 0, -1});
    j.xMotion = j.yMotion = j.zMotion = Motion::Locked;
    j.angularXMotion = j.angularZMotion = Motion::Locked;
    j.angularYMotion = yaw;
    j.angularYLimit.limit = limit;
    float most = 0;
    for (int i = 0; i < 100; ++i) {
        // With a mass of 1 kg the inertia about the pinned end is about 1.34, so 2 Nm gives 1.5
        // rad/s² and 0.5 * 1.5 * 2² = 3 rad, or 172 degrees.
        rb.AddTorque({0, 2, 0}); // 172 degrees in 2 s when free
        Steps(w, 1);
        Vector3 f = bar.transform().forward();
        // The heading is 0 along +Z and grows towards +X. It would jump to negative values past
        // 180 degrees, so the twist has to stay below that.
        most = std::max(most, std::atan2(f.x, f.z) * Mathf::Rad2Deg);
    }
    EXPECT_LT(Vector3::Distance(bar.transform().TransformPoint({0, 0, -1}), {0, 5, 0}), 0.01f);
    return most;
}

TEST(Joint, AngularMotionIsLockedLimitedOrFree) {
    // The limit of 30 is passed here too, but must have no effect unless the motion is Limited.
    EXPECT_LT(TwistWith(Motion::Locked, 30), 1);
    float limited = TwistWith(Motion::Limited, 30);
    // The bar has to reach its stop at 30 and be held there, give or take a few degrees.
    EXPECT_GT(limited, 27);
    EXPECT_LT(limited, 32);
    EXPECT_GT(TwistWith(Motion::Free, 30), 90); // past the middle axis' reach
}

// A 500 kg weight hanging from a world pin 1 m above it.
struct Hanging {
    World w;
    GameObject& weight = MakeBox(w, "Weight", {0, 9, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody& rb = weight.AddComponent<Rigidbody>();
    ConfigurableJoint& joint = weight.AddComponent<ConfigurableJoint>();
    // yMotion is left for each test to choose, as it is the direction that carries the weight.
    Hanging() {
        rb.SetMass(500);
        joint.SetAnchor({0, 1, 0});
        joint.xMotion = joint.zMotion = Motion::Locked;
        joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = Motion::Locked;
    }
};

TEST(Joint, BreaksUnderMoreThanItsBreakForce) {
    for (float breakForce : {1000.0f, 20000.0f}) {
        Hanging h;
        h.joint.yMotion = Motion::Locked;
        h.joint.breakForce = breakForce; // the weight pulls with 4905 N
        Steps(h.w, 50);
        bool holds = breakForce > 4905;
        // A broken joint is removed from its object, so the component's presence and the height
        // must agree.
        EXPECT_EQ(h.weight.GetComponent<ConfigurableJoint>() != nullptr, holds) << breakForce;
        EXPECT_EQ(h.weight.transform().position().y > 8.9f, holds) << breakForce;
    }
}

TEST(Joint, YDriveHoldsTheLoadUpToItsMaximumForce) {
    struct Case {
        float maximumForce;
        float sagAtMost, sagAtLeast;
    } cases[] = {{Mathf::Infinity, 0.1f, 0.0f}, {20000, 0.1f, 0.0f}, {1000, 1e9f, 1.0f}};
    for (const Case& c : cases) {
        Hanging h;
        h.joint.yMotion = Motion::Free;
        // A cap of 20000 N is above the weight and changes nothing. At 1000 N about 3905 N are
        // left over, which pull 500 kg down at 7.8 m/s², far more than 1 m in 2 s.
        h.joint.yDrive = {100000, 20000, c.maximumForce}; // 4905 N / 1e5 N/m: 5 cm of sag
        Steps(h.w, 100);
        float sag = 9 - h.weight.transform().position().y;
        EXPECT_LE(sag, c.sagAtMost) << c.maximumForce;
        EXPECT_GE(sag, c.sagAtLeast) << c.maximumForce;
    }
}

TEST(Joint, KinematicToggleKeepsTheHitch) {
    Hitch h;
    h.Drive(50, 4, 0);
    auto& rb = *h.trailer.GetComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    Steps(h.w, 10);
    rb.SetIsKinematic(false);
    float worst = 0;
    // The puller stands still while the trailer settles as a dynamic body again, and the gap isn't
    // measured yet.
    h.Drive(10, 0, 0);
    h.Drive(100, 4, 0, &worst);
    EXPECT_LT(worst, 0.05f);
}

} // namespace
