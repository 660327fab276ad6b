#include "engine/render/TerrainRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace furrow::testing {
namespace {

// Triangles facing up: the ground itself, not the skirts below its edges.
int TopTriangles(const Mesh& m) {
    int n = 0;
    for (std::size_t i = 0; i < m.normals().size(); i += 3)
        n += m.normals()[i].y > 0;
    return n;
}

TEST(TerrainRenderer, MeshFollowsTheHeightsAndSamplingInterpolates) {
    World world;
    GameObject& go = world.CreateObject("Terrain");
    go.transform().SetPosition({10, 1, 20});
    auto& t = go.AddComponent<TerrainRenderer>();
    t.size = {4, 10, 4};
    // 3x3 samples: a ridge along the middle column.
    t.SetHeights(3, {0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0});
    ASSERT_EQ(t.chunkCount(), 1);
    Mesh* m = t.ChunkMesh(0, 0);
    EXPECT_EQ(TopTriangles(*m), 2 * 2 * 2);
    EXPECT_FLOAT_EQ(m->boundsMax().y, 5);
    EXPECT_FLOAT_EQ(m->boundsMax().x, 4);
    for (auto& n : m->normals())
        EXPECT_GE(n.y, 0) << "nothing faces down";
    EXPECT_FLOAT_EQ(t.SampleHeight({12, 0, 22}), 6);
    EXPECT_FLOAT_EQ(t.SampleHeight({11, 0, 21}), 3.5f);
    EXPECT_FLOAT_EQ(t.SampleHeight({-50, 0, 21}), 1);
    // New heights rebuild the mesh in place.
    t.SetHeights(3, std::vector<float>(9, 0.2f));
    EXPECT_EQ(t.ChunkMesh(0, 0), m);
    EXPECT_FLOAT_EQ(m->boundsMax().y, 2);
}

TEST(TerrainRenderer, SteepSlopesAreNotGrassColoured) {
    World world;
    auto& t = world.CreateObject("Terrain").AddComponent<TerrainRenderer>();
    t.size = {2, 10, 2};
    t.colorVariation = 0;
    // Flat on the left half, a cliff on the right.
    t.SetHeights(3, {0, 0, 1, 0, 0, 1, 0, 0, 1});
    Mesh* m = t.ChunkMesh(0, 0);
    bool flatGrass = false, steepRock = false;
    for (std::size_t i = 0; i < m->vertices().size(); ++i) {
        const Color c = m->colors()[i];
        if (m->normals()[i].y > 0.99f) flatGrass |= c == t.grassColor;
        if (m->normals()[i].y > 0 && m->normals()[i].y < 0.2f) steepRock |= c == t.rockColor;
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
    Mesh* m = r.ChunkMesh(0, 0);
    EXPECT_EQ(r.resolution, 5);
    EXPECT_FLOAT_EQ(m->boundsMax().y, 4);
    EXPECT_FLOAT_EQ(m->boundsMax().z, 8);
    EXPECT_FLOAT_EQ(r.SampleHeight({4, 0, 4}), terrain.SampleHeight({4, 0, 4}));
    // A change to the terrain shows on the next draw.
    h[12] = 0.5f;
    terrain.SetHeights(h);
    EXPECT_FLOAT_EQ(r.ChunkMesh(0, 0)->boundsMax().y, 2);
}

// 64 by 64 cells of 2 m on a slope: 16 chunks of 16 cells, each with its own
// bounds, drawn at full detail near the camera and coarser with distance.
TEST(TerrainRenderer, DrawsChunksCoarserFarAway) {
    World world;
    GameObject& go = world.CreateObject("Terrain");
    go.transform().SetPosition({-64, 0, -64});
    auto& t = go.AddComponent<TerrainRenderer>();
    t.size = {128, 10, 128};
    t.detailDistance = 10;
    std::vector<float> h(65 * 65);
    for (int z = 0; z < 65; ++z)
        for (int x = 0; x < 65; ++x)
            h[static_cast<std::size_t>(z) * 65 + x] = 0.5f + 0.4f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
    t.SetHeights(65, h);
    ASSERT_EQ(t.chunkCount(), 16);
    for (int c = 0; c < 16; ++c) {
        SCOPED_TRACE(c);
        const int cx = c % 4, cz = c / 4;
        for (int level = 0; level < TerrainRenderer::kLevels; ++level) {
            const Mesh& m = *t.ChunkMesh(c, level);
            const int side = 16 >> level;
            EXPECT_EQ(TopTriangles(m), side * side * 2) << "level " << level;
            EXPECT_FLOAT_EQ(m.boundsMin().x, cx * 32.0f);
            EXPECT_FLOAT_EQ(m.boundsMax().z, (cz + 1) * 32.0f);
            // The skirt reaches below the lowest ground of the chunk.
            EXPECT_LT(m.boundsMin().y, 1.0f);
        }
    }
    // The corners every level shares lie on the grid's heights.
    for (int level = 0; level < TerrainRenderer::kLevels; ++level) {
        const Mesh& m = *t.ChunkMesh(5, level);
        for (std::size_t i = 0; i < m.vertices().size(); ++i) {
            const Vector3 v = m.vertices()[i];
            if (m.normals()[i].y > 0 && std::fmod(v.x, 32.0f) == 0 && std::fmod(v.z, 32.0f) == 0) {
                EXPECT_NEAR(v.y, t.SampleHeight(v + go.transform().position()), 1e-4f);
            }
        }
    }

    // A camera over the first chunk: that one in full, its far corner coarsest.
    GameObject& cam = world.CreateObject("Camera");
    cam.transform().SetPosition({-48, 12, -48});
    auto& camera = cam.AddComponent<Camera>();
    EXPECT_EQ(t.LevelFor(0, cam.transform().position(), t.detailDistance), 0);
    EXPECT_EQ(t.LevelFor(1, cam.transform().position(), t.detailDistance), 1) << "the next chunk, 16 m off";
    EXPECT_EQ(t.LevelFor(15, cam.transform().position(), t.detailDistance), 2);
    // At medium quality the full-detail distance is the terrain's own.
    PlayerPrefs::ResetClassState();
    QualitySettings::Set(GraphicsQuality::Medium);
    DrawList list;
    t.Collect(camera, list);
    PlayerPrefs::ResetClassState();
    ASSERT_EQ(list.opaque().size(), 16u);
    EXPECT_EQ(list.opaque()[0].mesh, t.ChunkMesh(0, 0));
    EXPECT_EQ(list.opaque()[15].mesh, t.ChunkMesh(15, 2));
    // Seen from above as on a map, every chunk is drawn in full.
    camera.orthographic = true;
    DrawList map;
    t.Collect(camera, map);
    ASSERT_EQ(map.opaque().size(), 16u);
    EXPECT_EQ(map.opaque()[15].mesh, t.ChunkMesh(15, 0));
}

} // namespace
} // namespace furrow::testing
