#include "game/fog/FogOfWar.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/fog/ColliderFogRectList.h"
#include "game/fog/FogFill.h"
#include "game/fog/FogOfWarUnit.h"
#include "tests/support/FreshApplication.h"
#include "tests/support/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace furrow::testing {
namespace {

constexpr std::uint32_t kWallMask = 1u << 14;

// A fog map with the defaults (128 cells over 128 units, centred on the
// origin), started, and walls on layer 14 put up by the tests.
class FogOfWarTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshApplication();
        GameObject& go = world_.CreateObject("FogCamera");
        go.AddComponent<Camera>();
        fog_ = &go.AddComponent<FogOfWar>();
        fog_->Init();
    }
    void TearDown() override { FreshApplication(); }

    std::uint8_t At(int x, int y) const {
        return fog_->GetFogValues()[static_cast<std::size_t>(y) * 128 + x];
    }
    void Wall(Vector3 position, Vector3 size) {
        GameObject& wall = MakeBox(world_, "Wall", position, size);
        wall.SetLayer(14);
        Physics::SyncTransforms();
    }

    World world_;
    FogOfWar* fog_ = nullptr;
};

TEST_F(FogOfWarTest, InitFogsEveryCellAndBecomesTheCurrentMap) {
    EXPECT_EQ(FogOfWar::current(), fog_);
    ASSERT_EQ(fog_->GetFogValues().size(), 128u * 128u);
    for (std::uint8_t v : fog_->GetFogValues())
        ASSERT_EQ(v, 255);
    EXPECT_EQ(fog_->texture->format(), TextureFormat::Alpha8);
    EXPECT_EQ(fog_->_material->name, "FogMaterial");
    EXPECT_EQ(fog_->_material->GetInt("_FogTextureSize"), 128);
    EXPECT_TRUE(fog_->IsInCompleteFog({10, 0, 10}));
}

TEST_F(FogOfWarTest, WorldPointsMapToCells) {
    struct Case {
        Vector3 world;
        Vector2i cell;
    };
    const Case cases[] = {
        {{0, 0, 0}, {64, 64}},       {{0, 37, 0}, {64, 64}},      // y has no say in Mode3D
        {{10, 0, -20}, {74, 44}},    {{0.5f, 0, 1.5f}, {64, 66}}, // halves to even
        {{-64, 0, 63.4f}, {0, 127}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fog_->WorldPositionToFogPosition(c.world), c.cell) << c.world.x << "," << c.world.z;
    fog_->mapOffset = {10, -20};
    EXPECT_EQ(fog_->WorldPositionToFogPosition({10, 5, -20}), Vector2i(64, 64));
    fog_->mode = FogOfWarMode::Mode2D;
    EXPECT_EQ(fog_->WorldPositionToFogPosition({10, -20, 99}), Vector2i(64, 64));
    const Vector2 n = fog_->WorldPositionToFogPositionNormalized({42, -20, 0});
    EXPECT_FLOAT_EQ(n.x, 0.75f);
    EXPECT_FLOAT_EQ(n.y, 0.5f);
}

TEST_F(FogOfWarTest, ACircleClearsInsideAndRampsOverItsSoftEdge) {
    fog_->Unfog({0, 0, 0}, 5, 0);
    // Radius 5 cells, inner radius 4: clear up to 4, a ramp to 255 at 5.
    EXPECT_EQ(At(64, 64), 0);
    EXPECT_EQ(At(68, 64), 0);
    EXPECT_EQ(At(64, 60), 0);
    // sqrt(17) = 4.12 cells: 0.12 of the way up the ramp.
    EXPECT_EQ(At(68, 65), static_cast<std::uint8_t>(255 * (std::sqrt(17.0f) - 4)));
    EXPECT_EQ(At(69, 64), 255);
    EXPECT_EQ(At(70, 64), 255);
    // A circle never adds fog: lower values stay, cleared cells are left alone.
    std::vector<std::uint8_t> values = fog_->GetFogValues();
    values[65 * 128 + 68] = 3;
    fog_->SetFogValues(values);
    fog_->Unfog({0, 0, 0}, 5, 0);
    EXPECT_EQ(At(68, 65), 3);
}

TEST_F(FogOfWarTest, TheScanBoxLeavesTheOuterRowsAndColumnsFogged) {
    fog_->Unfog({-63, 0, -63}, 5, 0);
    const FogFill fill(*fog_, {-63, 0, -63}, 5);
    EXPECT_EQ(fill.xStart, 1);
    EXPECT_EQ(fill.yStart, 1);
    EXPECT_EQ(At(0, 0), 255);
    EXPECT_EQ(At(0, 2), 255);
    EXPECT_EQ(At(2, 0), 255);
    EXPECT_EQ(At(1, 1), 0);
    EXPECT_EQ(At(2, 3), 0);
}

TEST_F(FogOfWarTest, UploadsShowTheClearedCellsOnceThenTheFloor) {
    fog_->partialFogAmount = 0.5f;
    fog_->Unfog({0, 0, 0}, 5, 0);
    fog_->UpdateTexture();
    const auto texel = [&] { return fog_->texture->data()[64 * 128 + 64]; };
    EXPECT_EQ(texel(), 0);
    EXPECT_EQ(At(64, 64), 127);
    EXPECT_EQ(At(100, 100), 255);
    fog_->UpdateTexture();
    EXPECT_EQ(texel(), 127);
    EXPECT_TRUE(fog_->IsInPartialFog({0, 0, 0}));
    EXPECT_FALSE(fog_->IsInCompleteFog({0, 0, 0}));
}

TEST_F(FogOfWarTest, UploadsRunAtTheUpdateInterval) {
    fog_->updateFrequency = 0.1f;
    fog_->partialFogAmount = 0.5f;
    world_.Frame(0.02); // the first frame uploads: nothing was waiting
    fog_->Unfog({0, 0, 0}, 5, 0);
    int frames = 0;
    while (At(64, 64) == 0 && frames < 100) {
        world_.Frame(0.02);
        ++frames;
    }
    // 0.1 s in steps of 0.02 s, give or take the rounding of the sum.
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
}

TEST_F(FogOfWarTest, AWallHidesTheCellsBehindIt) {
    // A wall 3 units east of the centre, across the view, 10 units long.
    Wall({3.5f, 1, 0}, {1, 4, 10});
    struct Case {
        float penetration;
        std::uint8_t behind; // a cell 6 units east, beyond the wall
        std::uint8_t within; // just past the wall, within the penetration
    };
    for (const Case& c : {Case{0, 255, 255}, Case{3, 255, 0}}) {
        SCOPED_TRACE(c.penetration);
        fog_->SetAll(255);
        fog_->fieldOfViewPenetration = c.penetration;
        fog_->Unfog({0, 1, 0}, 10, kWallMask);
        EXPECT_EQ(At(64 + 7, 64), c.behind);
        EXPECT_EQ(At(64 + 5, 64), c.within);
        // In front of the wall and on the other side of the centre all is clear.
        EXPECT_EQ(At(64 + 2, 64), 0);
        EXPECT_EQ(At(64 - 6, 64), 0);
        EXPECT_EQ(At(64, 64 + 6), 0);
    }
    // Without a mask the wall is not looked at.
    fog_->SetAll(255);
    fog_->Unfog({0, 1, 0}, 10, 0);
    EXPECT_EQ(At(64 + 7, 64), 0);
}

TEST_F(FogOfWarTest, ObstacleBoxesReachToTheCircleEdgeAndNestedOnesGo) {
    Wall({3.5f, 1, 0}, {1, 4, 2});
    const FogFill fill(*fog_, {0, 1, 0}, 10);
    auto list = fog_->GetExtendedColliders(fill, kWallMask);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->rects.size(), 1u);
    // From the wall out to the edge east; straddling the centre north-south.
    EXPECT_EQ(list->rects[0].xMin(), 67);
    EXPECT_EQ(list->rects[0].xMax(), 74);
    EXPECT_EQ(list->rects[0].yMin(), 54);
    EXPECT_EQ(list->rects[0].yMax(), 74);
    EXPECT_FALSE(fog_->GetExtendedColliders(fill, 1u << 3).has_value());

    // Of two equal boxes (two colliders of one wall) one stays; a box inside
    // another goes.
    ColliderFogRectList boxes(*fog_);
    boxes.rects = {{{70, 60}, {4, 8}}, {{70, 60}, {4, 8}}, {{71, 61}, {1, 1}}, {{10, 10}, {2, 2}}};
    boxes.Optimise();
    ASSERT_EQ(boxes.rects.size(), 2u);
    EXPECT_EQ(boxes.rects[0], ColliderFogRect({70, 60}, {4, 8}));
    EXPECT_EQ(boxes.rects[1], ColliderFogRect({10, 10}, {2, 2}));
}

TEST_F(FogOfWarTest, SavedValuesOfAnotherSizeAreRefused) {
    EXPECT_FALSE(fog_->SetFogValues(std::vector<std::uint8_t>(100, 0)));
    EXPECT_EQ(At(64, 64), 255);
    EXPECT_TRUE(fog_->SetFogValues(std::vector<std::uint8_t>(128 * 128, 7)));
    EXPECT_EQ(At(64, 64), 7);
}

TEST_F(FogOfWarTest, CornerRaysOfBothKindsOfCamera) {
    GameObject& go = world_.CreateObject("Cam");
    go.transform().SetPosition({1, 2, 3});
    Camera& cam = go.AddComponent<Camera>();
    cam.aspectOverride = 2;
    auto row = [](const Matrix4x4& m, int r) { return Vector3{m(r, 0), m(r, 1), m(r, 2)}; };
    const Matrix4x4 persp = FogOfWar::CalculateCameraFrustumCorners(cam, go.transform());
    for (int r = 1; r < 4; ++r)
        EXPECT_NEAR(row(persp, r).magnitude(), row(persp, 0).magnitude(), 1e-2f);
    EXPECT_NEAR(row(persp, 0).z, cam.farClipPlane, 1e-1f);
    EXPECT_LT(row(persp, 0).x, 0);
    EXPECT_GT(row(persp, 0).y, 0);
    cam.orthographic = true;
    cam.orthographicSize = 5;
    const Matrix4x4 ortho = FogOfWar::CalculateCameraFrustumCorners(cam, go.transform());
    const Vector3 expected[4] = {{-10, 5, 1000}, {10, 5, 1000}, {10, -5, 1000}, {-10, -5, 1000}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_NEAR(row(ortho, r).x, expected[r].x, 1e-3f) << r;
        EXPECT_NEAR(row(ortho, r).y, expected[r].y, 1e-3f) << r;
        EXPECT_NEAR(row(ortho, r).z, expected[r].z, 1e-2f) << r;
    }
}

TEST_F(FogOfWarTest, ARevealerClearsAroundItselfAtTheMapsInterval) {
    GameObject& car = world_.CreateObject("Car");
    car.transform().SetPosition({20, 0, 0});
    auto& unit = car.AddComponent<FogOfWarUnit>();
    unit.radius = 5;
    fog_->updateFrequency = 0.1f;
    world_.Frame(0.02);
    EXPECT_GE(unit._nextUpdate, -0.02f);
    EXPECT_LE(unit._nextUpdate, 0.1f);
    int frames = 0;
    // Cleared, and perhaps raised to the floor by an upload in the same frame.
    while (At(84, 64) == 255 && frames < 20) {
        world_.Frame(0.02);
        ++frames;
    }
    EXPECT_LE(frames, 6);
    EXPECT_LT(At(84, 64), 255);
    EXPECT_EQ(At(90, 64), 255);
    // It goes on clearing where it is now.
    car.transform().SetPosition({-20, 0, 0});
    for (int i = 0; i < 6; ++i)
        world_.Frame(0.02);
    EXPECT_LT(At(44, 64), 255);
}

TEST(Vector2iTest, RoundsHalvesToEvenAndPrints) {
    EXPECT_EQ(Vector2i(0.5f, 1.5f), Vector2i(0, 2));
    EXPECT_EQ(Vector2i(-2.5f, 2.6f), Vector2i(-2, 3));
    EXPECT_EQ(Vector2i(3, -4).sqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(Vector2i(3, -4).magnitude(), 5);
    EXPECT_EQ(Vector2i(3, -4).manhattanMagnitude(), 7);
    EXPECT_EQ(Vector2i(3, -4)[0], 3);
    EXPECT_EQ(Vector2i(3, -4)[5], -4);
    EXPECT_EQ(Vector2i(3, 5).hash(), static_cast<std::size_t>(3 ^ 5));
    EXPECT_EQ(Vector2i(3, -4).ToString(), "(3, -4)");
}

} // namespace
} // namespace furrow::testing
