/*
 * Fixes the conventions of Quaternion that other code relies on: the order and sense of Euler
 * turns, the range angles come back in, and the short way round in interpolation. Rotations are
 * compared with SameRotation, which looks at where the axes end up, so q and -q pass as equal.
 * Directions are compared with VectorNear within a small distance.
 */
#include "engine/math/Quaternion.h"
#include "tests/math/Near.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(QuaternionTest, EulerAnglesComeBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back between 0 and 360, so -30 returns as 330. The rows at 89.8 and -89.9 are
    // close to the pole but must still keep y and z apart. At the pole itself the two turn about
    // the same line and z comes back as 0: looking down, y is 30 - 20 = 10, and looking up it is
    // 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, -10}, {330, 200, 350}},
        {{10, -90, 0}, {10, 270, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89, 350, 179}, {271, 350, 179}},
        {{89.8f, 10, 20}, {89.8f, 10, 20}},
        {{-89.9f, 30, 40}, {270.1f, 30, 40}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{0, 720 + 15, 0}, {0, 15, 0}},
        // Looking straight up or down, z folds into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 e = q.eulerAngles();
        EXPECT_THAT(e, VectorNear(c.out, 2e-3f));
        // The angles may differ from the input, as at the poles, but must rebuild the same
        // rotation.
        EXPECT_THAT(Quaternion::Euler(e), SameRotation(q));
    }
}

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
    struct Case {
        Vector3 euler, v, expected;
    };
    // The rows with two angles tell the orders apart. With {90, 90, 0}, X first turns forward to
    // down, where the yaw leaves it; Y first would end at right. With {0, 90, 90}, Z turns up to
    // left and Y then turns left to forward; Y first would end at left.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()}, // positive yaw turns +Z to +X
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // positive pitch looks down
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()}, // X before Y
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},   // Z before Y
        {{90, 0, 90}, Vector3::up(), Vector3::left()},      // Z before X
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_THAT(Quaternion::Euler(c.euler) * c.v, VectorNear(c.expected, 1e-5f));
    }
    // In a product the rightmost rotation acts first, so Z stands last. Three unequal angles keep
    // a swapped pair from passing by chance.
    const Vector3 e{20, 30, 40};
    EXPECT_THAT(Quaternion::Euler(e),
                SameRotation(Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) *
                             Quaternion::Euler(0, 0, e.z)));
}

TEST(QuaternionTest, InverseUndoesARotation) {
    const Quaternion q = Quaternion::Euler(25, 140, -70);
    const Vector3 v{1, -2, 3};
    EXPECT_THAT(Quaternion::Inverse(q) * (q * v), VectorNear(v, 1e-5f));
    EXPECT_THAT(q * Quaternion::Inverse(q), SameRotation(Quaternion::identity()));
    // The axis need not have length 1, and a zero axis gives no rotation instead of dividing by
    // its length.
    EXPECT_THAT(Quaternion::AngleAxis(90, {0, 2, 0}), SameRotation(Quaternion::Euler(0, 90, 0)));
    EXPECT_THAT(Quaternion::AngleAxis(90, Vector3::zero()), SameRotation(Quaternion::identity()));
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheDirection) {
    // Lengths vary, as only the direction counts. Straight up and straight down are the hard rows:
    // they are parallel to the usual up vector, so a cross product with it is zero and gives no
    // right axis, yet right must still come out level.
    const Vector3 dirs[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-3, 0, 0}, {1, 2, 3}, {0, 1, 0}, {0, -5, 0}};
    for (const Vector3& d : dirs) {
        SCOPED_TRACE(::testing::Message() << "(" << d.x << ", " << d.y << ", " << d.z << ")");
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_THAT(q * Vector3::forward(), VectorNear(d.normalized(), 1e-5f));
        EXPECT_NEAR((q * Vector3::right()).y, 0, 1e-5f) << "no roll";
    }
    // An up vector pointing down turns the result on its head while it still looks along +X.
    EXPECT_THAT(Quaternion::LookRotation({1, 0, 0}, {0, -1, 0}) * Vector3::up(),
                VectorNear(Vector3::down(), 1e-5f));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionIntoTheOther) {
    // The second pair differs in length alone and needs no turn. The third and fourth are exact
    // opposites, where the cross product is zero and any perpendicular axis would do, so one has
    // to be chosen.
    const std::pair<Vector3, Vector3> pairs[] = {{{1, 0, 0}, {0, 1, 0}},
                                                 {{0, 0, 2}, {0, 0, 5}},
                                                 {{0, 0, 1}, {0, 0, -1}},
                                                 {{1, 1, 0}, {-1, -1, 0}},
                                                 {{1, 2, 3}, {-3, 1, 0}}};
    for (auto [from, to] : pairs) {
        SCOPED_TRACE(::testing::Message() << "(" << from.x << ", " << from.y << ", " << from.z << ")");
        EXPECT_THAT(Quaternion::FromToRotation(from, to) * from.normalized(),
                    VectorNear(to.normalized(), 1e-5f));
    }
}

TEST(QuaternionTest, InterpolationAndAngles) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion{-b.x, -b.y, -b.z, -b.w}), 0, 1e-3)
        << "q and -q are one rotation";
    EXPECT_THAT(Quaternion::Slerp(a, b, 0.5f), SameRotation(Quaternion::Euler(0, 45, 0)));
    EXPECT_THAT(Quaternion::Slerp(a, b, 2), SameRotation(b)) << "t is clamped";
    // Halfway between two rotations Lerp and Slerp agree by symmetry, so both can be held to 45
    // degrees.
    EXPECT_THAT(Quaternion::Lerp(a, b, 0.5f), SameRotation(Quaternion::Euler(0, 45, 0)));
    // The last argument is the largest turn in degrees: 30 of the 90 are covered here, while 120
    // is more than the way to b and stops there.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-2);
    EXPECT_THAT(Quaternion::RotateTowards(a, b, 120), SameRotation(b));
    // The short way round, even from the negated quaternion.
    const Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and nb is negative. Without flipping one of them, the midpoint would
    // lie on the long way round, at -135 degrees instead of 45.
    EXPECT_THAT(Quaternion::Slerp(a, nb, 0.5f), SameRotation(Quaternion::Euler(0, 45, 0)));
}

} // namespace
} // namespace furrow::testing
