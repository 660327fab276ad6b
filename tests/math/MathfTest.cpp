/*
 * Pins down the number helpers of Mathf and the transforms of Matrix4x4, largely through tables of
 * inputs and expected results. Results that must be exact use EXPECT_EQ, and those that gather
 * float error get a tolerance. The matrix test takes the same transform written out with
 * Quaternion and Vector3 as its reference.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "tests/math/Near.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace furrow::testing {
namespace {

TEST(MathfTest, RoundSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in, out;
    };
    // A half goes to the even side: 2.5 gives 2 but 3.5 gives 4. 0.49999997 is the float just
    // below 0.5, and adding 0.5 and flooring would wrongly give 1, as the sum rounds up. 8388607.5
    // is the largest float with a fraction; from 8388608 on floats are whole, so 1e7f + 0.5f is
    // already 1e7 before the call.
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {-2.4f, -2},
        {0.49999997f, 0},
        {1e7f + 0.5f, 1e7f},
        {0, 0},
        {1023.5f, 1024},
        {8388607.5f, 8388608},
        {16777216, 16777216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in);
        EXPECT_EQ(Mathf::Round(c.in), c.out);
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out));
    }
    // Floor and ceiling differ below zero, where a plain cast to int would give 0 for both.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
    struct Case {
        float a, b, delta;
    };
    // The difference is brought into the half turn to either side: 10 - 350 = -340 becomes 20, and
    // -190 becomes 170. Exactly half a turn stays positive, 540 giving 180.
    const Case cases[] = {{0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20},
                          {0, 540, 180}, {0, -190, 170}, {720, 0, 0},   {-30, 30, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " to " << c.b);
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4);
    }
    // Halfway along the 20 degrees from 350; the result is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4);
}

TEST(MathfTest, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat lifts negatives into the range, -1 becoming 2, while PingPong mirrors them to 1. At 4
    // with length 3, Repeat starts over at 1 and PingPong is on its way back at 6 - 4 = 2.
    const Case cases[] = {{0, 3, 0, 0}, {1, 3, 1, 1}, {4, 3, 1, 2}, {-1, 3, 2, 1}, {7.5f, 3, 1.5f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.t);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5);
    }
}

TEST(MathfTest, InterpolationClampsAndStepsStopAtTheTarget) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would mean dividing by zero; the answer is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-1), 0);
    EXPECT_EQ(Mathf::MoveTowards(1, 2, 0.25f), 1.25f);
    // The target is 3 away and the step is 5, so it stops at the target instead of passing it.
    EXPECT_EQ(Mathf::MoveTowards(1, -2, 5), -2);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));

    float v = 0, velocity = 0;
    // SmoothDamp keeps its speed in velocity between calls, so the same variable must be passed
    // each time. 300 steps of 0.02 make 6 seconds, twenty times the smoothing time.
    for (int i = 0; i < 300; ++i) {
        v = Mathf::SmoothDamp(v, 10, velocity, 0.3f, 0.02f);
        ASSERT_LE(v, 10) << "no overshoot";
    }
    EXPECT_NEAR(v, 10, 1e-3);
}

TEST(MathfTest, PerlinNoiseIsSmoothRepeatableAndWithinZeroToOne) {
    // Each starts at the far end of the range, so the first samples replace them.
    float lo = 1, hi = 0;
    for (float x = -20; x < 20; x += 0.37f)
        for (float y = -20; y < 20; y += 0.41f) {
            float n = Mathf::PerlinNoise(x, y);
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // A move of 0.001 may change the value by less than 0.01, which would expose a jump at
            // a cell border.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f) << x << ", " << y;
        }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 1);
    EXPECT_LT(lo, 0.3f) << "it varies";
    EXPECT_GT(hi, 0.7f);
}

TEST(MatrixTest, TrsMapsPointsAndInvertsBack) {
    const Vector3 t{1, 2, 3}, s{2, 0.5f, 4};
    const Quaternion r = Quaternion::Euler(10, 70, -30);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    const Vector3 p{-1, 4, 0.5f};
    // Scale first, then rotation, then translation. The uneven scale makes a wrong order show.
    // MultiplyVector below leaves the translation out.
    EXPECT_THAT(m.MultiplyPoint3x4(p), VectorNear(t + r * Vector3::Scale(s, p), 1e-4f));
    EXPECT_THAT(m.MultiplyVector(p), VectorNear(r * Vector3::Scale(s, p), 1e-4f));
    EXPECT_THAT(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), VectorNear(p, 1e-4f));
    const Matrix4x4 id = m * m.inverse();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(id(row, col), row == col ? 1 : 0, 1e-5) << row << col;
    EXPECT_EQ(m.transpose()(0, 3), m(3, 0));
    EXPECT_EQ(m.GetPosition(), t);
    EXPECT_THAT(Matrix4x4::Translate(t).MultiplyPoint(p), VectorNear(p + t, 1e-6f));
    EXPECT_THAT(Matrix4x4::Rotate(r).MultiplyVector(p), VectorNear(r * p, 1e-5f));
}

} // namespace
} // namespace furrow::testing
