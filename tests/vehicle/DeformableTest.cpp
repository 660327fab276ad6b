#include "game/vehicle/Deformable.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/gameflow/CarView.h"
#include "game/vehicle/Deformer.h"
#include "tests/support/GameSceneTest.h"

#include <cmath>

namespace furrow::testing {
namespace {

// The game scene with the tractor driven from (0, 0, -20); deformer points
// hang on the vehicles, deformable meshes stand around them.
class DeformableTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        OpenGame(GameRegime::Missions);
    }

    Deformer& Point(CarType car, Vector3 local, float spacing = 0) {
        GameObject& go = world().CreateObject("Deformer", &Car(car).transform());
        go.transform().SetLocalPosition(local);
        Deformer& d = go.AddComponent<Deformer>();
        d._spacing = spacing;
        return d;
    }

    // A panel of 12 m x 1 m x 0.2 m in cells of 0.25 m, facing south.
    Deformable& Panel(Vector3 position) {
        GameObject& go = world().CreateObject("Panel");
        go.transform().SetPosition(position);
        MeshFilter& filter = go.AddComponent<MeshFilter>();
        filter.size = {12, 1, 0.2f};
        filter.cellSize = 0.25f;
        return go.AddComponent<Deformable>();
    }

    // One small triangle with its first corner at the object's origin, so
    // distances to that corner are exact; it never moves (no magnifier).
    Deformable& Corner(Vector3 position) {
        GameObject& go = world().CreateObject("Corner");
        go.transform().SetPosition(position);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{0, 0, 0}, {0.001f, 0, 0}, {0, 0.001f, 0}});
        mesh->SetNormals(std::vector<Vector3>(3, Vector3::back()));
        mesh->SetColors(std::vector<Color>(3, Color::white()));
        mesh->SetTriangles({0, 1, 2});
        go.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        Deformable& d = go.AddComponent<Deformable>();
        d._deformMagnifier = 0;
        return d;
    }
    static float Alpha(const Deformable& d) { return d.mesh()->colors()[0].a; }

    static float MaxDisplacement(const Deformable& d) {
        float most = 0;
        for (std::size_t i = 0; i < d.initialVertices().size(); ++i)
            most = std::max(most, Vector3::Distance(d.mesh()->vertices()[i], d.initialVertices()[i]));
        return most;
    }
};

TEST_F(DeformableTest, APointAgainstAPanelDentsItInwardsNeverDeeperThanTheMagnifier) {
    Point(CarType::Traktor, {0, 1, 2.5f});
    Deformable& panel = Panel({0, 1, -17}); // front face at z -17.1, 0.4 m from the point
    panel._deformMagnifier = 0.05f;
    world().Frame(kFrame);
    const std::vector<Vector3> smooth = panel.mesh()->normals();
    Run(30); // far longer than a dent takes
    const Mesh& mesh = *panel.mesh();
    EXPECT_FLOAT_EQ(panel.DentDepth(), 1);
    EXPECT_NEAR(MaxDisplacement(panel), 0.05f, 1e-5f);
    int pushedIn = 0, moved = 0;
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
        Vector3 was = panel.initialVertices()[i], now = mesh.vertices()[i];
        if (now == was) continue;
        ++moved;
        // Along the face's normal, inwards, and only within reach of the point.
        if (smooth[i].z < -0.5f) {
            EXPECT_GT(now.z, was.z) << i;
        }
        EXPECT_LE(Vector3::Distance(was, {0, 0, -0.5f}), 4 + 0.05f) << i;
        pushedIn += smooth[i].z < -0.5f;
    }
    EXPECT_GT(pushedIn, 20);
    EXPECT_LT(moved, static_cast<int>(mesh.vertices().size()));
    // The shading follows the dent.
    int turned = 0;
    for (std::size_t i = 0; i < mesh.normals().size(); ++i)
        turned += Vector3::Dot(mesh.normals()[i], smooth[i]) < 0.999f;
    EXPECT_GT(turned, 0);
    EXPECT_GT(mesh.boundsMin().z, -0.1f - 1e-6f);
}

TEST_F(DeformableTest, DentsDeepenCloseRecoverFartherAndStopBeyondReach) {
    // The vertex sits at (0, 1, -17); the point is moved along z in front of it.
    struct Case {
        float distance;
        bool restore;
        float alphaAfterAFrame; // from 0.5
    } cases[] = {
        {3, true, 1},        // regains 4 a second
        {3, false, 0.5f},    // kept without restoring
        {4, true, 1},        // the edge of reach is still processed
        {4.01f, true, 0.5f}, // beyond it nothing happens
        {1, true, 0.5f},     // at the view distance neither deepens nor recovers
    };
    Deformer& point = Point(CarType::Traktor, {0, 1, 2.5f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Deformable& corner = Corner({0, 1, -17});
        corner._restore = c.restore;
        point.transform().SetLocalPosition({0, 1, 3 - 0.5f}); // 0.5 m from the vertex
        Run(0.5);
        EXPECT_FLOAT_EQ(Alpha(corner), 0.5f); // lost at 1 a second
        point.transform().SetLocalPosition({0, 1, 3 - c.distance});
        world().Frame(kFrame);
        EXPECT_FLOAT_EQ(Alpha(corner), c.alphaAfterAFrame);
        world().Destroy(&corner.gameObject());
        world().Frame(kFrame);
    }
}

TEST_F(DeformableTest, APointThatMustMoveDentsOnlyWhileMoving) {
    Deformer& point = Point(CarType::Traktor, {0, 1, 2.5f});
    point._ignoreTransformed = false;
    Deformable& corner = Corner({0, 1, -17});
    Run(2);
    EXPECT_FLOAT_EQ(Alpha(corner), 1);
    for (int i = 0; i < 4; ++i) {
        point.transform().SetLocalPosition({0.01f * static_cast<float>(i % 2), 1, 2.5f});
        world().Frame(kFrame);
    }
    EXPECT_LT(Alpha(corner), 1);
}

TEST_F(DeformableTest, AMeshFarFromThePlayerIsLeftAloneEvenWithAPointAgainstIt) {
    Deformer& point = Point(CarType::Traktor, {0, 1, 11.5f});
    Deformable& corner = Corner({0, 1, -8}); // 12 m from the tractor, 0.5 m from its point
    std::shared_ptr<Mesh> loaded = corner.GetComponent<MeshFilter>()->sharedMeshPtr();
    Run(3);
    EXPECT_FLOAT_EQ(Alpha(corner), 1);
    EXPECT_EQ(corner.mesh(), loaded.get()) << "an undented mesh keeps drawing the loaded one";
    corner.transform().SetPosition({0, 1, -10.1f});
    point.transform().SetLocalPosition({0, 1, 9.4f});
    Run(0.5);
    EXPECT_FLOAT_EQ(Alpha(corner), 0.5f);
    EXPECT_NE(corner.mesh(), loaded.get()) << "the dent went into the shared mesh";
    EXPECT_EQ(loaded->colors()[0].a, 1);
}

TEST_F(DeformableTest, TheVehicleSwitchedToDentsAndTheOneLeftParkedNoLonger) {
    Point(CarType::Traktor, {3, 1, 2.5f});
    Point(CarType::Harvester, {0, 1, 2.5f}); // the combine parks at (10, 0, -20)
    Deformable& byTractor = Corner({3, 1, -17});
    Run(0.5);
    EXPECT_FLOAT_EQ(Alpha(byTractor), 0.5f);
    manager().ChooseCar(CarType::Harvester);
    Deformable& byCombine = Corner({10, 1, -17});
    Run(0.5);
    EXPECT_FLOAT_EQ(Alpha(byCombine), 0.5f);
    // Still near the combine, 7 m from its point: the parked tractor's point no longer counts.
    EXPECT_FLOAT_EQ(Alpha(byTractor), 0.5f);
}

TEST_F(DeformableTest, AMeshColliderFollowsTheDentUnlessToldNotTo) {
    Point(CarType::Traktor, {0, 1, 2.5f});
    for (bool update : {true, false}) {
        SCOPED_TRACE(update);
        Deformable& panel = Panel({0, 1, -17});
        panel._deformMagnifier = 0.05f;
        panel._updateCollider = update;
        MeshCollider& collider = panel.gameObject().AddComponent<MeshCollider>();
        Run(1);
        EXPECT_EQ(collider.vertices() == panel.mesh()->vertices(), update);
        EXPECT_EQ(collider.triangles().size(), update ? panel.mesh()->triangles().size() : 0u);
        world().Destroy(&panel.gameObject());
        world().Frame(kFrame);
    }
}

TEST_F(DeformableTest, AMeshWithoutColoursOrNormalsIsCopiedOrPushedAwayAndSaysSo) {
    Point(CarType::Traktor, {0, 1, 2.5f});
    struct Case {
        bool colours, normals;
        const char* warning;
    } cases[] = {{false, true, "Missing vertex colors, original mesh will be duplicated"},
                 {true, false, "Missing vertex normals, dynamic normal will be used."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        GameObject& go = world().CreateObject("Bare");
        go.transform().SetPosition({0, 1, -17});
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{0, 0, 0}, {0.2f, 0, 0}, {0, 0.2f, 0}});
        if (c.normals) mesh->SetNormals(std::vector<Vector3>(3, Vector3::back()));
        if (c.colours) mesh->SetColors(std::vector<Color>(3, Color::white()));
        mesh->SetTriangles({0, 1, 2});
        MeshFilter& filter = go.AddComponent<MeshFilter>();
        filter.SetSharedMesh(mesh);
        Deformable& d = go.AddComponent<Deformable>();
        TakeLog();
        Run(1);
        EXPECT_TRUE(Logged(c.warning));
        EXPECT_EQ(d._useDynamicNormal, !c.normals);
        EXPECT_NE(filter.sharedMesh(), mesh.get()) << "the loaded mesh was changed in place";
        EXPECT_EQ(mesh->colors().size(), c.colours ? 3u : 0u);
        EXPECT_GT(d.DentDepth(), 0.3f);
        // Pushed along the normals inwards, or without them away from the point (south of the mesh).
        EXPECT_GT(d.mesh()->vertices()[0].z, 0.1f);
        world().Destroy(&go);
        world().Frame(kFrame);
    }
}

} // namespace
} // namespace furrow::testing
