/*
 * Checks the seeded random generator: equal seeds repeat a sequence, and values keep to their
 * ranges. The generator's state is shared, so each test seeds it first.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace furrow::testing {
namespace {

std::vector<float> Draw(std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i)
        out.push_back(Random::value());
    // The integer draw follows the floats, so both kinds must repeat from the same state.
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    for (std::uint32_t seed : {0u, 1u, 42u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(Draw(seed), Draw(seed));
    }
    EXPECT_NE(Draw(1), Draw(2));
    // Seed 0 has a sequence of its own and does not fall back to that of 1.
    EXPECT_NE(Draw(0), Draw(1));
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int n = Random::Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        seen.insert(n);
        float f = Random::Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
        float v = Random::value();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 1);
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1, 1e-4);
    }
    // Whole numbers leave out the upper end, so -3 to 4 gives seven values, -3 to 3.
    EXPECT_EQ(seen.size(), 7u) << "every value comes up";
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives its first bound.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-2147483647 - 1, -2147483647), -2147483647 - 1);
}

} // namespace
} // namespace furrow::testing
