#include "tests/support/PhysicsScene.h"

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace furrow;
using namespace furrow::testing;

namespace {

// A 3 x 3 grid over 20 x 20 m: points 10 m apart, heights in 0..1 of 4 m.
//   z=2: 0.0 0.5 1.0
//   z=1: 0.5 1.0 0.0
//   z=0: 0.0 0.5 0.25
const std::vector<float> kGrid = {0, 0.5f, 0.25f, 0.5f, 1, 0, 0, 0.5f, 1};

Terrain& MakeTerrain(World& w, Vector3 corner, std::vector<float> heights, int resolution, Vector2 size,
                     float scale) {
    auto& go = w.CreateObject("Terrain");
    go.transform().SetPosition(corner);
    auto& t = go.AddComponent<Terrain>();
    t.SetResolution(resolution);
    t.SetSize(size);
    t.SetHeightScale(scale);
    t.SetHeights(std::move(heights));
    go.AddComponent<TerrainCollider>();
    return t;
}

TEST(Terrain, SamplesKnownHeightsOnTheSameTrianglesAsTheCollider) {
    World w;
    Terrain& t = MakeTerrain(w, {100, 5, -20}, kGrid, 3, {20, 20}, 4);
    struct Case {
        float x, z, height;
    } cases[] = {
        {0, 0, 0},       {10, 0, 2},  {20, 0, 1},  {10, 10, 4}, {20, 20, 4}, // on points
        {5, 0, 1},       {0, 5, 1},   {20, 15, 2},                           // along edges
        {2.5f, 2.5f, 1},              // lower triangle of cell (0, 0): 0 + 0.25 * 2 + 0.25 * 2
        {7.5f, 7.5f, 3},              // upper triangle: 4 + 0.25 * (2 - 4) + 0.25 * (2 - 4)
        {15, 15, 1},                  // diagonal of cell (1, 1), between (20, 10) = 0 and (10, 20) = 2
        {-5, -5, 0},     {30, 25, 4}, // clamped at the edges
    };
    for (const Case& c : cases) {
        Vector3 p{100 + c.x, 0, -20 + c.z};
        EXPECT_NEAR(t.SampleHeight(p), c.height, 1e-4f) << c.x << ", " << c.z;
    }
    // The surface under the middle of cell (1, 0) lies halfway between (20, 0) = 1 m and
    // (10, 10) = 4 m: the other diagonal would give the mean of 2 m and 0 m.
    EXPECT_NEAR(t.SampleHeight({115, 0, -15}), 2.5f, 1e-4f);
}

TEST(Terrain, RaysHitTheColliderWhereSamplingSaysOnRoughGround) {
    World w;
    Random::InitState(7);
    std::vector<float> rough(33 * 33);
    for (float& h : rough)
        h = Random::value(); // the diagonal choice matters here
    Terrain& t = MakeTerrain(w, {-40, 2, 10}, rough, 33, {64, 48}, 6);
    for (int i = 0; i < 300; ++i) {
        Vector3 p{-40 + Random::Range(0.0f, 64.0f), 50, 10 + Random::Range(0.0f, 48.0f)};
        auto hit = Physics::Raycast(p, {0, -1, 0}, 100);
        ASSERT_TRUE(hit);
        ASSERT_NEAR(hit->point.y, 2 + t.SampleHeight(p), 2e-3f) << p.x << ", " << p.z;
        EXPECT_EQ(hit->collider->gameObject().name(), "Terrain");
        EXPECT_NEAR(Vector3::Dot(hit->normal, t.SampleNormal(p)), 1, 1e-3f);
    }
}

TEST(Terrain, NoiseMakesRepeatableGentleHills) {
    World w;
    auto make = [&](int seed) {
        auto& go = w.CreateObject("Hills");
        auto& t = go.AddComponent<Terrain>();
        t.SetResolution(65);
        t.SetSize({256, 256});
        t.SetHeightScale(8);
        TerrainNoise n;
        n.seed = seed;
        n.frequency = 0.01f;
        t.SetNoise(n);
        return t.heightsInMetres();
    };
    auto a = make(1), b = make(1), c = make(2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    EXPECT_GE(*lo, 0);
    EXPECT_LE(*hi, 8);
    EXPECT_GT(*hi - *lo, 1); // not flat
    // Gentle: neighbouring points 4 m apart differ by well under a metre.
    float steepest = 0;
    for (int z = 0; z < 65; ++z)
        for (int x = 0; x + 1 < 65; ++x)
            steepest = std::max(steepest, std::fabs(a[z * 65 + x + 1] - a[z * 65 + x]));
    EXPECT_LT(steepest, 0.6f);
}

TEST(Terrain, NormalsOfAPlaneAndABallRestingOnIt) {
    World w;
    std::vector<float> ramp(9 * 9);
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 9; ++x)
            ramp[z * 9 + x] = x / 8.0f; // rises 2 m over 16 m along X
    Terrain& t = MakeTerrain(w, {0, 0, 0}, ramp, 9, {16, 16}, 2);
    Vector3 expected = Vector3{-0.125f, 1, 0}.normalized();
    EXPECT_NEAR(Vector3::Dot(t.NormalAt(4, 4), expected), 1, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(t.SampleNormal({3.3f, 0, 7.9f}), expected), 1, 1e-5f);

    auto& ball = MakeBall(w, "Ball", {8, 3, 8}, 0.5f);
    ball.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionX |
                                                   RigidbodyConstraints::FreezePositionZ);
    Steps(w, 100);
    // Resting against the slope, the centre is 0.5 m along the normal.
    EXPECT_NEAR(ball.transform().position().y, t.SampleHeight({8, 0, 8}) + 0.5f / expected.y, 0.02f);
}

TEST(Terrain, EditedHeightsReachTheCollider) {
    World w;
    Terrain& t = MakeTerrain(w, {0, 0, 0}, std::vector<float>(4, 0), 2, {10, 10}, 5);
    EXPECT_NEAR(Physics::Raycast({5, 10, 5}, {0, -1, 0})->point.y, 0, 1e-3f);
    unsigned before = t.version();
    t.SetHeights({1, 1, 1, 1});
    EXPECT_NE(t.version(), before);
    Steps(w, 1);
    EXPECT_NEAR(Physics::Raycast({5, 10, 5}, {0, -1, 0})->point.y, 5, 1e-3f);
}

} // namespace
