#include "engine/render/TerrainRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(TerrainRenderer, MeshFollowsTheHeightsAndSamplingInterpolates) {
    World world;
    GameObject& go = world.CreateObject("Terrain");
    go.transform().SetPosition({10, 1, 20});
    auto& t = go.AddComponent<TerrainRenderer>();
    t.size = {4, 10, 4};
    // 3x3 samples: a ridge along the middle column.
    t.SetHeights(3, {0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0});
    Mesh* m = t.terrainMesh();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->triangles().size(), 2u * 2 * 2 * 3);
    EXPECT_FLOAT_EQ(m->boundsMax().y, 5);
    EXPECT_FLOAT_EQ(m->boundsMax().x, 4);
    for (auto& n : m->normals())
        EXPECT_GT(n.y, 0);
    EXPECT_FLOAT_EQ(t.SampleHeight({12, 0, 22}), 6);
    EXPECT_FLOAT_EQ(t.SampleHeight({11, 0, 21}), 3.5f);
    EXPECT_FLOAT_EQ(t.SampleHeight({-50, 0, 21}), 1);
    // New heights rebuild the mesh in place.
    t.SetHeights(3, std::vector<float>(9, 0.2f));
    EXPECT_EQ(t.terrainMesh(), m);
    EXPECT_FLOAT_EQ(m->boundsMax().y, 2);
}

TEST(TerrainRenderer, SteepSlopesAreNotGrassColoured) {
    World world;
    auto& t = world.CreateObject("Terrain").AddComponent<TerrainRenderer>();
    t.size = {2, 10, 2};
    t.colorVariation = 0;
    // Flat on the left half, a cliff on the right.
    t.SetHeights(3, {0, 0, 1, 0, 0, 1, 0, 0, 1});
    Mesh* m = t.terrainMesh();
    bool flatGrass = false, steepRock = false;
    for (std::size_t i = 0; i < m->vertices().size(); ++i) {
        const Color c = m->colors()[i];
        if (m->normals()[i].y > 0.99f) flatGrass |= c == t.grassColor;
        if (m->normals()[i].y < 0.2f) steepRock |= c == t.rockColor;
    }
    EXPECT_TRUE(flatGrass);
    EXPECT_TRUE(steepRock);
}

TEST(TerrainRenderer, DrawsThePhysicsTerrainOnItsObject) {
    World world;
    GameObject& go = world.CreateObject("Terrain");
    auto& terrain = go.AddComponent<Terrain>();
    terrain.SetResolution(5);
    terrain.SetSize({8, 8});
    terrain.SetHeightScale(4);
    std::vector<float> h(25, 0.25f);
    h[12] = 1;
    terrain.SetHeights(h);
    auto& r = go.AddComponent<TerrainRenderer>();
    Mesh* m = r.terrainMesh();
    EXPECT_EQ(r.resolution, 5);
    EXPECT_FLOAT_EQ(m->boundsMax().y, 4);
    EXPECT_FLOAT_EQ(m->boundsMax().z, 8);
    EXPECT_FLOAT_EQ(r.SampleHeight({4, 0, 4}), terrain.SampleHeight({4, 0, 4}));
    // A change to the terrain shows on the next draw.
    h[12] = 0.5f;
    terrain.SetHeights(h);
    EXPECT_FLOAT_EQ(r.terrainMesh()->boundsMax().y, 2);
}

} // namespace
} // namespace furrow::testing
