/*
 * Checks positions, rotations and scale through parent changes, with numbers small enough to
 * follow by hand. Vectors are compared by distance, through Near. The expected values rest on
 * forward being +z, right +x and up +y, and on a yaw of 90 turning forward into right.
 */
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// Passes when the two vectors lie less than 0.0001 apart, which absorbs rounding from the
// rotations; the listener gets the actual vector for the failure text.
MATCHER_P(Near, expected, "") {
    const Vector3 d = arg - expected;
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return d.magnitude() < 1e-4f;
}

using TransformTest = WorldTest;

TEST_F(TransformTest, WorldPoseComposesDownTheHierarchy) {
    Transform& p = world.CreateObject("P").transform();
    Transform& c = world.CreateObject("C", &p).transform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});

    // The child's offset (0, 0, 1) is doubled by the scale and turned to (2, 0, 0), then added to
    // the parent's (10, 0, 0).
    EXPECT_THAT(c.position(), Near(Vector3{12, 0, 0})) << "forward of a parent turned right, scaled";
    EXPECT_THAT(c.forward(), Near(Vector3::right()));
    EXPECT_THAT(c.right(), Near(Vector3::back()));
    EXPECT_THAT(c.up(), Near(Vector3::up()));
    EXPECT_THAT(c.lossyScale(), Near(Vector3{2, 2, 2}));
    EXPECT_THAT(p.InverseTransformPoint(c.position()), Near(Vector3{0, 0, 1}));
    EXPECT_THAT(p.TransformDirection(Vector3::forward()), Near(Vector3::right()));
    // A vector takes the scale, so its length becomes 2; the direction above is only turned.
    EXPECT_THAT(p.TransformVector(Vector3::forward()), Near(Vector3{2, 0, 0}));
    EXPECT_THAT(p.InverseTransformDirection(Vector3::right()), Near(Vector3::forward()));

    // Moving the parent moves the cached world pose of the child.
    p.SetPosition({0, 5, 0});
    EXPECT_THAT(c.position(), Near(Vector3{2, 5, 0}));
    c.SetPosition({0, 5, 4});
    // The world offset (0, 0, 4) lies along the parent's left, as its right is world back, and the
    // scale of 2 halves 4 to 2.
    EXPECT_THAT(c.localPosition(), Near(Vector3{-2, 0, 0}));
    unsigned v = c.version();
    p.Rotate(Vector3::up(), 90, Space::World);
    EXPECT_GT(c.version(), v);
    EXPECT_THAT(c.position(), Near(Vector3{4, 5, 0}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& a = world.CreateObject("A").transform();
    Transform& b = world.CreateObject("B").transform();
    Transform& t = world.CreateObject("T").transform();
    a.SetPosition({1, 2, 3});
    a.SetEulerAngles({0, 90, 0});
    b.SetPosition({-4, 0, 0});
    t.SetPosition({1, 2, 4});
    t.SetEulerAngles({0, 45, 0});

    // The world offset from A is (0, 0, 1), which A's quarter turn makes (-1, 0, 0) locally; the
    // yaw becomes 45 - 90 = -45, read back as 315.
    t.SetParent(&a);
    EXPECT_THAT(t.position(), Near(Vector3{1, 2, 4}));
    EXPECT_THAT(t.localPosition(), Near(Vector3{-1, 0, 0}));
    EXPECT_NEAR(t.localEulerAngles().y, 315, 1e-3);
    EXPECT_NEAR(t.eulerAngles().y, 45, 1e-3);

    // Keeps the local pose instead, so the object jumps to (-4, 0, 0) + (-1, 0, 0).
    t.SetParent(&b, false);
    EXPECT_THAT(t.localPosition(), Near(Vector3{-1, 0, 0}));
    EXPECT_THAT(t.position(), Near(Vector3{-5, 0, 0}));
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_EQ(b.GetChild(0), &t);

    t.SetParent(nullptr);
    EXPECT_THAT(t.position(), Near(Vector3{-5, 0, 0}));
    EXPECT_EQ(t.parent(), nullptr);

    // No cycles.
    a.SetParent(&b);
    // A is already under B, so the request is ignored.
    b.SetParent(&a);
    EXPECT_EQ(b.parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectSwitchesTheChildOff) {
    GameObject& off = Recorded("Off", false);
    GameObject& c = Recorded("C");
    Recorder::Take();
    // Only the state in the hierarchy changes; the child's own flag stays on, which is why it
    // comes back when freed.
    c.transform().SetParent(&off.transform());
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    c.transform().SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
    EXPECT_THAT(Recorder::Take(), ::testing::ElementsAre("OnDisable C", "OnEnable C"));
}

TEST_F(TransformTest, LookAtAndRotations) {
    Transform& t = world.CreateObject("T").transform();
    t.SetPosition({1, 1, 1});
    t.LookAt(Vector3{1, 1, 11});
    EXPECT_THAT(t.forward(), Near(Vector3::forward()));
    t.LookAt(Vector3{-9, 1, 1});
    EXPECT_THAT(t.forward(), Near(Vector3::left()));
    EXPECT_THAT(t.up(), Near(Vector3::up()));
    EXPECT_NEAR(t.eulerAngles().y, 270, 1e-3);

    Transform& target = world.CreateObject("Target").transform();
    target.SetPosition({1, 11, 1});
    t.LookAt(target);
    EXPECT_THAT(t.forward(), Near(Vector3::up())) << "straight up still gives a rotation";
    t.LookAt(t.position()); // no direction: unchanged
    EXPECT_THAT(t.forward(), Near(Vector3::up()));

    t.SetRotation(Quaternion::identity());
    t.Rotate({0, 0, 90});
    EXPECT_THAT(t.up(), Near(Vector3::left()));
    t.Rotate({90, 0, 0}); // about its own x, which now points up
    EXPECT_THAT(t.forward(), Near(Vector3::right()));
    // Moves along its own forward, which is world right by now, so x goes from 1 to 3.
    t.Translate({0, 0, 2});
    EXPECT_THAT(t.position(), Near(Vector3{3, 1, 1}));
    t.Translate({0, 0, 2}, Space::World);
    EXPECT_THAT(t.position(), Near(Vector3{3, 1, 3}));
}

} // namespace
} // namespace furrow::testing
