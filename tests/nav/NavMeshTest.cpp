/*
 * Checks navigation meshes from building to querying: which colliders become obstacles, how paths
 * bend round them, what a path looks like when its target can't be reached, and how points snap
 * onto the mesh. Most tests lay out ground and blocks, add a surface, and run one frame, because
 * the surface builds its mesh at start; anything placed or configured later would not be in it.
 * The static NavMesh queries then search the enabled surfaces of the scene. Expected positions
 * allow for the agent's radius, since the mesh keeps that distance from obstacles and describes
 * where the agent's centre may go.
 */
#include "NavScene.h"

#include "engine/core/SceneFile.h"
#include "engine/data/Log.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::testing;

namespace {

constexpr float kRadius = 0.4f; // the default agent

// Widens the box by margin on X and Z and tests each segment between neighbouring corners against
// it, since two corners can both be clear while the line between them is not. Fewer than two
// corners leave nothing to test, so a call should go with a check on the path itself. The margins
// used are smaller than the agent's radius, which leaves room for the coarseness of the mesh edge.
void ExpectClearOf(const std::vector<Vector3>& corners, Vector3 lo, Vector3 hi, float margin) {
    for (std::size_t i = 1; i < corners.size(); ++i)
        EXPECT_FALSE(CrossesFootprint(corners[i - 1], corners[i], lo - Vector3{margin, 0, margin},
                                      hi + Vector3{margin, 0, margin}))
            << "segment " << i << " from " << corners[i - 1].x << ", " << corners[i - 1].z << " to "
            << corners[i].x << ", " << corners[i].z;
}

TEST(NavMeshPath, BendsAroundABoxInThePaddock) {
    World w;
    MakeGround(w, {-20, 0, -20}, 40);
    MakeBlock(w, "Hay", {0, 0, 0}, {4, 2, 4});
    NavMeshSurface& surface = MakeSurface(w, {0, 0, 0}, {20, 6, 14});
    Frames(w, 1);
    ASSERT_NE(surface.data(), nullptr) << "built at start";

    struct Case {
        Vector3 from, to;
    } cases[] = {
        {{-6, 0, 0}, {6, 0, 0}},
        {{0, 0, -5}, {0, 0, 5}},
        {{-5, 0, -4}, {5, 0, 4}},
        {{-6, 0, 1}, {6, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.from.x << ", " << c.from.z << " to " << c.to.x << ", " << c.to.z);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the box";
        EXPECT_LT(Vector3::Distance(path.corners.front(), c.from), 0.15f);
        EXPECT_LT(Vector3::Distance(path.corners.back(), c.to), 0.15f);
        for (Vector3 p : path.corners)
            EXPECT_NEAR(p.y, 0, 0.2f);
        ExpectClearOf(path.corners, {-2, 0, -2}, {2, 0, 2}, 0.1f);
        // The short way round, not a tour of the paddock.
        EXPECT_LT(path.length(), Vector3::Distance(c.from, c.to) + 3);
    }
}

// A 20 x 14 m fenced paddock centred on the origin, with a hay pile; the
// gate is a 2 m gap in the far fence. The surface reaches 2 m past the fence.
struct Paddock {
    World w;
    // Points to a component owned by w, so it is valid only as long as the Paddock lives.
    NavMeshSurface* surface;

    explicit Paddock(bool gateOpen) {
        MakeGround(w, {-30, 0, -30}, 60);
        const Vector3 fence{0.1f, 1.2f, 0.1f};
        MakeBlock(w, "FenceNear", {0, 0, -7}, {20, fence.y, fence.z});
        MakeBlock(w, "FenceLeft", {-10, 0, 0}, {fence.x, fence.y, 14});
        MakeBlock(w, "FenceRight", {10, 0, 0}, {fence.x, fence.y, 14});
        if (gateOpen) {
            // The two pieces span x from -10 to -1 and from 1 to 10. An agent of radius 0.4 can
            // therefore pass the gap with its centre between -0.6 and 0.6.
            MakeBlock(w, "FenceFarLeft", {-5.5f, 0, 7}, {9, fence.y, fence.z});
            MakeBlock(w, "FenceFarRight", {5.5f, 0, 7}, {9, fence.y, fence.z});
        } else {
            MakeBlock(w, "FenceFar", {0, 0, 7}, {20, fence.y, fence.z});
        }
        MakeBlock(w, "Hay", {5, 0, 3}, {2, 1.5f, 2});
        surface = &MakeSurface(w, {0, 0, 0}, {24, 6, 18});
        Frames(w, 1);
    }
};

TEST(NavMeshPath, TargetsOutOfReachGivePartialPathsEndingNearest) {
    using S = NavMeshPathStatus;
    // The target at z = 8.2 lies on the strip of mesh between the fence at 7 and the edge of the
    // surface at 9, so it depends on the gate alone. The other unreachable targets stay partial
    // whether the gate is open or not.
    struct Case {
        const char* what;
        Vector3 to;
        S closed, open;
    } cases[] = {
        {"inside the paddock", {8, 0, -5}, S::Complete, S::Complete},
        {"outside the far fence", {0, 0, 8.2f}, S::Partial, S::Complete},
        {"off the mesh beyond the fence", {0, 0, 30}, S::Partial, S::Partial},
        {"inside the hay pile", {5, 0, 3}, S::Partial, S::Partial},
        {"on top of the hay pile", {5, 1.5f, 3}, S::Partial, S::Partial},
    };
    const Vector3 pig{-6, 0, -3};
    for (bool gateOpen : {false, true}) {
        Paddock paddock(gateOpen);
        ASSERT_NE(paddock.surface->data(), nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << (gateOpen ? ", gate open" : ", gate closed"));
            NavMeshPath path;
            // A partial path also returns true; only the status tells whether the target was
            // reached.
            ASSERT_TRUE(NavMesh::CalculatePath(pig, c.to, path));
            S expected = gateOpen ? c.open : c.closed;
            EXPECT_EQ(path.status, expected);
            ASSERT_GE(path.corners.size(), 2u);
            Vector3 end = path.corners.back();
            if (expected == S::Complete) {
                EXPECT_LT(Vector3::Distance(end, c.to), 0.15f);
                continue;
            }
            // Stopped short, but as near as the pig can get.
            EXPECT_GT(std::hypot(end.x - c.to.x, end.z - c.to.z), kRadius);
            // With the gate closed the strip beyond the fence is still meshed but not connected.
            // The path must end on the pig's side, even if a point across the fence would be
            // nearer to the target.
            if (!gateOpen) {
                for (Vector3 p : path.corners) {
                    EXPECT_LT(std::fabs(p.x), 10);
                    EXPECT_LT(std::fabs(p.z), 7);
                }
            }
            EXPECT_LT(std::hypot(end.x - c.to.x, end.z - c.to.z), std::hypot(pig.x - c.to.x, pig.z - c.to.z));
        }
    }
}

TEST(NavMeshPath, OpenGateLeadsThroughTheGap) {
    Paddock paddock(true);
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, -3}, {-6, 0, 8.2f}, corners));
    ASSERT_GE(corners.size(), 3u);
    bool throughGate = false;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        Vector3 a = corners[i - 1], b = corners[i];
        // A product of zero or more means that the segment does not pass from one side of the
        // fence line to the other. This also skips segments parallel to the line, for which the
        // division below would be by zero.
        if ((a.z - 7) * (b.z - 7) >= 0) continue;
        float x = a.x + (b.x - a.x) * (7 - a.z) / (b.z - a.z); // where it crosses the fence line
        // Half the gap is 1 m; less the radius of 0.4 and with 0.1 of slack, the crossing has to
        // lie within 0.7 m of the middle.
        throughGate = std::fabs(x) < 1 - kRadius + 0.1f;
    }
    EXPECT_TRUE(throughGate);
    // The far fence is 0.1 m thick around z = 7. Both halves are checked, since a path through the
    // gap could still cut the end of either one.
    ExpectClearOf(corners, {-10, 0, 6.95f}, {-1, 0, 7.05f}, 0.1f);
    ExpectClearOf(corners, {1, 0, 6.95f}, {10, 0, 7.05f}, 0.1f);
}

TEST(NavMeshSample, SnapsPointsOntoTheMesh) {
    World w;
    MakeGround(w, {-20, 0, -20}, 40);
    MakeBlock(w, "Hay", {0, 0, 0}, {4, 2, 4});
    MakeSurface(w, {0, 0, 0}, {20, 6, 14});
    Frames(w, 1);

    auto above = NavMesh::SamplePosition({-6, 1, 3}, 2);
    // The search distance counts height too: 1 m above the ground is within the reach of 2, while
    // the same spot 5 m up, tried further down, is not.
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->x, -6, 0.01f);
    EXPECT_NEAR(above->z, 3, 0.01f);
    EXPECT_NEAR(above->y, 0, 0.1f);

    // From inside the box, out to the eroded edge of the mesh beside it.
    auto inside = NavMesh::SamplePosition({0.5f, 0.5f, 1.5f}, 3);
    ASSERT_TRUE(inside);
    EXPECT_FALSE(std::fabs(inside->x) < 2 + kRadius - 0.2f && std::fabs(inside->z) < 2 + kRadius - 0.2f);
    // The point is 0.5 m from the face at z = 2 but 1.5 m from the one at x = 2. With the radius
    // added, the nearest mesh begins at about z = 2.4, roughly 1 m away and so within the reach of
    // 3.
    EXPECT_NEAR(inside->z, 2 + kRadius, 0.25f) << "the nearest side";
    EXPECT_LE(Vector3::Distance(*inside, {0.5f, 0.5f, 1.5f}), 3);

    EXPECT_FALSE(NavMesh::SamplePosition({-6, 5, 3}, 2)) << "too high above";
    // The area ends at x = 10, which is 4 m from this point and beyond the reach of 2.
    EXPECT_FALSE(NavMesh::SamplePosition({14, 0, 0}, 2)) << "outside the area";
}

TEST(NavMeshSample, FollowsSlopedGround) {
    World w;
    // A 10 % slope along Z with a gentle wave along X.
    Terrain& ground = MakeGround(
        w, {-20, 0, -20}, 40, [](float x, float z) { return 0.1f * z + 0.5f + 0.5f * std::sin(x * 0.3f); });
    // The height function counts from the terrain's corner, so the area covers its z from 13 to 27
    // and heights between 1.3 and 3.7 m. The surface's box, from -3 to 7 m, has to enclose them
    // for the slope to be meshed.
    MakeSurface(w, {0, 2, 0}, {20, 10, 14});
    Frames(w, 1);
    for (float x = -8; x <= 8; x += 2.3f)
        for (float z = -5; z <= 5; z += 1.7f) {
            // The query starts up to 6.7 m above the ground, hence the long reach of 10.
            auto p = NavMesh::SamplePosition({x, 8, z}, 10);
            ASSERT_TRUE(p) << x << ", " << z;
            EXPECT_NEAR(p->y, ground.SampleHeight({x, 0, z}), 0.2f) << x << ", " << z;
        }
}

// A cube of side 2 around the origin, wound as meshes are: clockwise seen from outside.
MeshCollider& AddCubeMesh(GameObject& go) {
    // The bits of the index choose the corner: bit 0 gives x, bit 1 y and bit 2 z. Index 5, binary
    // 101, is (1, -1, 1).
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    // Two triangles per face, in the order -Z, +Z, -X, +X, +Y, -Y. The order inside a triple
    // decides which way it faces, so swapping two indices would turn the triangle inward.
    std::vector<int> t = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                          1, 3, 7, 1, 7, 5, 2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4};
    auto& mesh = go.AddComponent<MeshCollider>();
    mesh.SetMesh(std::move(v), std::move(t));
    return mesh;
}

TEST(NavMeshSurface, TakesStaticSolidCollidersOnItsLayersAsObstacles) {
    constexpr int kProps = 9;
    struct Case {
        const char* what;
        std::function<void(World&)> place;
        bool blocks;
    } cases[] = {
        {"static box",
         [](World& w) {
             MakeBlock(w, "Box", {0, 0, 0}, {2, 2, 2});
         },
         true},
        {"static mesh",
         [](World& w) {
             GameObject& go = w.CreateObject("Mesh");
             // Raised by 1 so that the cube stands on the ground from 0 to 2 m, like the box in
             // the case before.
             go.transform().SetPosition({0, 1, 0});
             AddCubeMesh(go);
         },
         true},
        {"box on a layer outside the mask",
         [](World& w) {
             MakeBlock(w, "Prop", {0, 0, 0}, {2, 2, 2}, kProps);
         },
         false},
        {"trigger box",
         [](World& w) {
             MakeBlock(w, "Zone", {0, 0, 0}, {2, 2, 2}).GetComponent<BoxCollider>()->SetIsTrigger(true);
         },
         false},
        {"box on a moving body",
         [](World& w) {
             MakeBlock(w, "Cart", {0, 0, 0}, {2, 2, 2}).AddComponent<Rigidbody>().SetIsKinematic(true);
         },
         false},
        {"box beside the way",
         [](World& w) {
             // Occupies z from 3 to 5, clear of the straight walk along z = 0. It shows that an
             // obstacle bends only the paths it is in the way of.
             MakeBlock(w, "Box", {0, 0, 4}, {2, 2, 2});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        MakeGround(w, {-20, 0, -20}, 40);
        c.place(w);
        NavMeshSurface& surface = MakeSurface(w, {0, 0, 0}, {20, 6, 14});
        // Accepts every layer except kProps. It has to be set before the frame below, in which the
        // mesh is built.
        surface.SetLayerMask(~LayerMask::Of(kProps));
        Frames(w, 1);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        if (c.blocks) {
            EXPECT_GE(path.corners.size(), 3u);
            ExpectClearOf(path.corners, {-1, 0, -1}, {1, 0, 1}, 0.1f);
        } else {
            // Just the start and the end: a collider that was wrongly taken as an obstacle would
            // add corners.
            EXPECT_EQ(path.corners.size(), 2u);
        }
    }
}

TEST(NavMeshSurface, PathsStayOnTheSurfaceTheyStartOn) {
    // The echo setting is static and not tied to the World, so the log's state is reset at the end
    // of the test.
    Log::SetEcho(false);
    World w;
    MakeGround(w, {-30, 0, -30}, 60);
    // This surface covers x from -25 to -5 and the next one from 5 to 25, leaving a 10 m strip
    // without mesh between them.
    NavMeshSurface& west = MakeSurface(w, {-15, 0, 0}, {20, 6, 14});
    MakeSurface(w, {15, 0, 0}, {20, 6, 14});
    NavMeshSurface& sky = MakeSurface(w, {0, 40, 0}, {10, 4, 10}); // nothing to stand on up there
    Frames(w, 1);
    EXPECT_EQ(sky.data(), nullptr);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({12, 0, 0}, {18, 0, 2}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << "within the east surface";
    ASSERT_TRUE(NavMesh::CalculatePath({-18, 0, 0}, {18, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial) << "east is another mesh";
    // The path heads for the target but has to stop at the eastern edge of the west surface, x =
    // -5.
    EXPECT_LT(path.corners.back().x, -5 + 0.01f);

    // The start is 5 m from either surface, so there is no mesh to begin on. The path still holds
    // the corners of the previous query, and a failure must clear them.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {18, 0, 0}, path)) << "between the surfaces";
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());

    west.SetEnabled(false);
    // Starts with a stray corner to show that the overload taking a plain vector also empties its
    // output on failure.
    std::vector<Vector3> corners{{1, 2, 3}};
    EXPECT_FALSE(NavMesh::CalculatePath({-18, 0, 0}, {-12, 0, 0}, corners))
        << "a disabled surface is not used";
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(NavMesh::SamplePosition({-18, 0, 0}, 1));
    Log::ResetClassState();
}

TEST(NavMeshSurface, BuildsFromASceneFileAtStart) {
    // Both registrations must come before the load, because the scene file refers to these
    // components by type name.
    RegisterPhysicsTypes();
    RegisterNavTypes();
    // The agent radius of 0.6 differs from the default of 0.4, so a value that was not read from
    // the file would be noticed. The layer mask is 2^32 - 1, all 32 bits set, so no layer is left
    // out.
    const Json scene = Json::parse(R"({"objects": [
        {"name": "Ground", "position": [-30, 0, -30], "components": [
            {"type": "Terrain", "resolution": 2, "size": [60, 60], "heightScale": 1, "heights": [0, 0, 0, 0]},
            {"type": "TerrainCollider"}]},
        {"name": "Hay", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 4]}]},
        {"name": "Paddock", "components": [{"type": "NavMeshSurface", "center": [0, 0, 0], "size": [20, 6, 14],
            "agentRadius": 0.6, "agentHeight": 0.9, "maxClimb": 0.25, "maxSlope": 30,
            "cellSize": 0.2, "cellHeight": 0.1, "layerMask": 4294967295}]}
    ]})");
    World w;
    // The builder captures scene by reference. That holds because scene is declared before the
    // World and so outlives it.
    w.SetSceneBuilder([&](World& world, Scene& s, std::string& error) {
        return SceneFile::BuildJson(world, s, scene, "paddock", error);
    });
    ASSERT_TRUE(w.LoadSceneNow("paddock"));
    auto* surface = w.Find("Paddock")->GetComponent<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_FLOAT_EQ(surface->settings().agentRadius, 0.6f);
    Frames(w, 1);
    ASSERT_NE(surface->data(), nullptr);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // The margin of 0.25 is the file's radius of 0.6 less 0.35 of slack for the mesh edge.
    ExpectClearOf(path.corners, {-2, 0, -2}, {2, 0, 2}, 0.6f - 0.35f);

    // Rebuilt on demand, as the runner or a button would.
    const Operation* build = surface->type().FindOperation("Build");
    ASSERT_NE(build, nullptr);
    w.Destroy(w.Find("Hay"));
    // Lets the removal finish, so that the rebuild below no longer finds the hay's collider.
    Frames(w, 1);
    // The operation is invoked with an empty argument list, so there are no object references to
    // resolve and the context can do nothing.
    struct NoRefs : ReadContext {
        void Resolve(const std::string&, std::function<std::string(GameObject*)>) override {}
    } ctx;
    EXPECT_EQ(build->invoke(*surface, Json::array(), ctx), true);
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.corners.size(), 2u) << "the hay is gone";
}

} // namespace
