#include "NavScene.h"

#include "engine/nav/CharacterController.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <deque>

using namespace furrow;
using namespace furrow::testing;

namespace {

constexpr float kRadius = 0.4f, kHeight = 1, kStep = 0.3f;

// Game-side walking as a pig does it: along a heading, or to the corners
// of a route, falling when not grounded. Records every frame.
struct Walker : Component {
    struct Sample {
        Vector3 feet;
        int flags;
        bool grounded;
    };
    Vector3 heading;
    bool onRoute = false; // then heading is ignored and the pig stops at the end
    std::deque<Vector3> route;
    float speed = 2;
    float fall = 0;
    std::vector<Sample> trace;

    void Update() override {
        auto& cc = *GetComponent<CharacterController>();
        float dt = gameObject().world().deltaTime();
        Vector3 step = heading * (speed * dt);
        if (onRoute) {
            // Distance to the next corner is measured on the ground plane, so a corner slightly
            // above or below the feet can still be reached.
            auto ahead = [&] {
                Vector3 to = route.front() - transform().position();
                return Vector3{to.x, 0, to.z};
            };
            // A loop, because several corners may lie within 5 cm of the pig and all of them must
            // go before a direction is chosen.
            while (!route.empty() && ahead().magnitude() < 0.05f)
                route.pop_front();
            // The step is cut to the distance left so the pig does not overshoot a corner: with
            // 0.06 m to go it takes the full 0.04 m, then drops the corner at 0.02 m.
            step = route.empty() ? Vector3::zero()
                                 : ahead().normalized() * std::min(speed * dt, ahead().magnitude());
        }
        // isGrounded still tells the result of the previous Move here. On the ground the fall
        // speed returns to 0 and the step is purely horizontal, so following a downhill slope is
        // left to the controller.
        fall = cc.isGrounded() ? 0 : fall + 9.81f * dt;
        int flags = cc.Move(step + Vector3{0, -fall * dt, 0});
        trace.push_back({transform().position(), flags, cc.isGrounded()});
    }
};

struct Pig {
    GameObject& go;
    CharacterController& cc;
};

Pig MakePig(World& w, Vector3 feet) {
    GameObject& go = w.CreateObject("Pig");
    go.transform().SetPosition(feet);
    auto& cc = go.AddComponent<CharacterController>();
    cc.SetRadius(kRadius);
    cc.SetHeight(kHeight);
    // Half the height above the origin puts the capsule's bottom at the transform, so positions in
    // these tests are feet positions: with height 1 it spans 0 to 1.
    cc.SetCenter({0, kHeight / 2, 0});
    cc.SetStepOffset(kStep);
    cc.SetSlopeLimit(45);
    return {go, cc};
}

// Adds a new Walker on each call, and two on one pig would both move it in a frame. To turn a pig,
// change the heading of the Walker returned here.
Walker& Walk(Pig& pig, Vector3 heading) {
    auto& walker = pig.go.AddComponent<Walker>();
    walker.heading = heading;
    return walker;
}

// A capsule standing with its foot at foot, leaning along z by lean
// degrees: on a kinematic body with its collider raised to the middle, as a
// pig's is, or a collider of its own.
GameObject& MakePost(World& w, Vector3 foot, float radius, float height, bool onBody, float lean = 0) {
    GameObject& go = w.CreateObject("Post");
    go.transform().SetPosition(foot);
    go.transform().SetRotation(Quaternion::Euler(lean, 0, 0));
    if (onBody) {
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
    }
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0, height / 2, 0});
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    return go;
}

float AcrossAxes(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

TEST(CharacterController, StaysOnTheGroundUpAndDownAGentleSlope) {
    World w;
    // Rising 1 in 4 (14 degrees) along +Z; the heightfield collider is there too.
    Terrain& ground = MakeGround(w, {-20, 0, -20}, 40, [](float, float z) { return 0.25f * z; });
    // The height function counts from the terrain's corner at -20, so world z = -15 is 5 m in,
    // where the ground is 0.25 * 5 = 1.25 high.
    Pig pig = MakePig(w, {0, 1.25f, -15});
    Walker& walker = Walk(pig, {});
    for (Vector3 heading : {Vector3::forward(), Vector3::back()}) {
        SCOPED_TRACE(heading.z > 0 ? "uphill" : "downhill");
        walker.heading = heading;
        walker.trace.clear();
        float startZ = pig.go.transform().position().z;
        // 200 frames at 0.04 m make the 8 m expected below.
        Frames(w, 200);
        for (const Walker::Sample& s : walker.trace) {
            ASSERT_NEAR(s.feet.y, ground.SampleHeight(s.feet), 0.01f) << "at z " << s.feet.z;
            ASSERT_TRUE(s.grounded) << "at z " << s.feet.z;
            ASSERT_TRUE(s.flags & CollisionFlags::Below);
            ASSERT_FALSE(s.flags & CollisionFlags::Sides);
        }
        // A gentle slope does not hold the pig back.
        EXPECT_NEAR(pig.go.transform().position().z, startZ + heading.z * 8, 0.05f);
    }
}

TEST(CharacterController, IsStoppedByAWallAndSlidesAlongIt) {
    struct Case {
        const char* what;
        Vector3 heading;
        float minX; // progress along the wall
    } cases[] = {
        {"head on", Vector3::forward(), -0.01f},
        {"at an angle", Vector3{1, 0, 1}.normalized(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        MakeGround(w, {-20, 0, -20}, 40);
        MakeBlock(w, "Wall", {0, 0, 3.5f}, {10, 2, 1}); // its face at z = 3
        Pig pig = MakePig(w, {0, 0, 0});
        Walker& walker = Walk(pig, c.heading);
        // 150 frames cover 6 m in the open. At the angle that is about 4.2 m along each axis, so
        // the pig reaches the wall and must still have slid at least 2 m along x.
        Frames(w, 150);
        Vector3 p = pig.go.transform().position();
        // The capsule's axis stops one radius from the face, at z = 2.6, with 1 mm allowed beyond
        // and 5 cm short of it.
        EXPECT_LE(p.z, 3 - kRadius + 1e-3f);
        EXPECT_GE(p.z, 3 - kRadius - 0.05f);
        EXPECT_NEAR(p.y, 0, 0.01f);
        EXPECT_GE(p.x, c.minX);
        const Walker::Sample& last = walker.trace.back();
        EXPECT_TRUE(last.flags & CollisionFlags::Sides);
        EXPECT_TRUE(last.grounded);
    }
}

TEST(CharacterController, StepsOntoLedgesNoHigherThanItsStepOffset) {
    struct Case {
        float ledge;
        bool climbs;
    } cases[] = {{0.15f, true}, {0.28f, true}, {0.35f, false}, {0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ledge " << c.ledge);
        World w;
        MakeGround(w, {-20, 0, -20}, 40);
        MakeBlock(w, "Ledge", {0, 0, 4}, {10, c.ledge, 4}); // from z = 2 to 6
        Pig pig = MakePig(w, {0, 0, 0});
        Walker& walker = Walk(pig, Vector3::forward());
        Frames(w, 100); // 4 m
        Vector3 p = pig.go.transform().position();
        if (c.climbs) {
            EXPECT_GT(p.z, 3.5f);
            EXPECT_NEAR(p.y, c.ledge, 0.03f);
        } else {
            EXPECT_LE(p.z, 2 - kRadius + 1e-3f);
            EXPECT_NEAR(p.y, 0, 0.01f);
        }
        EXPECT_TRUE(walker.trace.back().grounded);
    }
}

TEST(CharacterController, DoesNotClimbTerrainSteeperThanItsSlopeLimit) {
    World w;
    // Flat, then a 60 degree bank from z = 2.
    MakeGround(w, {-20, 0, -20}, 40, [](float, float z) { return z > 22 ? (z - 22) * 1.732f : 0; });
    Pig pig = MakePig(w, {0, 0, 0});
    Walker& walker = Walk(pig, Vector3::forward());
    // Unhindered, 100 frames would bring the pig to z = 4, where the bank is about 3.5 m high. The
    // height function counts from -20, so its 22 is world z = 2.
    Frames(w, 100);
    Vector3 p = pig.go.transform().position();
    EXPECT_LT(p.z, 2.3f);
    EXPECT_LT(p.y, 0.5f);
    EXPECT_TRUE(walker.trace.back().flags & CollisionFlags::Sides);
}

TEST(CharacterController, ReportsGroundedOnlyOnceItLands) {
    struct Case {
        const char* what;
        float box; // height of a box under the pig, 0 for none
    } cases[] = {{"on the terrain", 0}, {"on a box", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        MakeGround(w, {-20, 0, -20}, 40);
        if (c.box > 0) MakeBlock(w, "Crate", {0, 0, 0}, {3, c.box, 3});
        Pig pig = MakePig(w, {0, c.box + 3, 0});
        Walker& walker = Walk(pig, {});
        // A 3 m drop takes about 0.8 s, and 60 frames give 1.2 s, which leaves time to see the pig
        // stay down after landing.
        Frames(w, 60);
        bool landed = false;
        for (const Walker::Sample& s : walker.trace) {
            // Landing counts from the first grounded sample and is not undone, so a bounce or a
            // single ungrounded frame afterwards fails the test.
            if (!landed && s.grounded) landed = true;
            if (landed) {
                ASSERT_TRUE(s.grounded);
                ASSERT_TRUE(s.flags & CollisionFlags::Below);
                ASSERT_NEAR(s.feet.y, c.box, 0.03f);
            } else {
                ASSERT_GT(s.feet.y, c.box);
                ASSERT_EQ(s.flags, CollisionFlags::None);
            }
        }
        EXPECT_TRUE(landed);
        EXPECT_GT(walker.trace.front().feet.y, c.box + 2.9f) << "it fell from up there";
    }
}

TEST(CharacterController, HitsItsHeadOnACeilingAndMovesOnlyWhenEnabled) {
    World w;
    MakeGround(w, {-20, 0, -20}, 40);
    MakeBlock(w, "Loft", {0, 1.15f, 0}, {4, 0.3f, 4}); // 0.15 m above the pig's head
    Pig pig = MakePig(w, {0, 0, 0});
    // An empty Move makes the controller find the ground, so the next Move starts out grounded.
    ASSERT_TRUE(pig.cc.Move({}) & CollisionFlags::Below);
    // Walking under it, the step lift meets the loft but no bump is felt.
    int flags = pig.cc.Move({0.1f, 0, 0});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_NEAR(pig.go.transform().position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(pig.go.transform().position().y, 0, 1e-4f);

    // There is 0.15 m of headroom, so a rise of 1 m stops there and the pig hangs clear of the
    // ground.
    flags = pig.cc.Move({0, 1, 0});
    EXPECT_TRUE(flags & CollisionFlags::Above);
    EXPECT_FALSE(pig.cc.isGrounded());
    EXPECT_NEAR(pig.go.transform().position().y, 0.15f, pig.cc.skinWidth() + 1e-3f);

    pig.cc.SetEnabled(false);
    // A disabled controller ignores the motion and reports no contact. The position check below
    // shows x still at 0.1 and not 3.1.
    EXPECT_EQ(pig.cc.Move({3, -1, 0}), CollisionFlags::None);
    EXPECT_NEAR(pig.go.transform().position().x, 0.1f, 1e-6f);
}

TEST(CharacterController, WalksANavPathRoundTheHayWithoutEnteringIt) {
    World w;
    MakeGround(w, {-20, 0, -20}, 40);
    MakeBlock(w, "Hay", {0, 0, 0}, {4, 2, 4});
    NavMeshSurface& surface = MakeSurface(w, {0, 0, 0}, {20, 6, 14});
    // A copy of the settings, so the changes take effect through SetSettings. They match the pig's
    // capsule and are in place before the first frame, when the surface builds its mesh; a path
    // planned for a thinner agent could pass too close to the hay.
    NavMeshBuilder::Settings agent = surface.settings();
    agent.agentRadius = kRadius;
    agent.agentHeight = kHeight;
    agent.maxClimb = kStep;
    surface.SetSettings(agent);
    Pig pig = MakePig(w, {-6, 0, 1});
    Frames(w, 1);

    const Vector3 target{6, 0, -1};
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(pig.go.transform().position(), target, corners));
    ASSERT_GE(corners.size(), 3u);
    Walker& walker = Walk(pig, {});
    walker.onRoute = true;
    // The first corner is the pig's own position, so the route begins with the second.
    walker.route.assign(corners.begin() + 1, corners.end());
    Frames(w, 400); // 8 s for a walk of about 13 m
    for (const Walker::Sample& s : walker.trace) {
        // The capsule's axis keeps a radius from the hay's footprint.
        float dx = std::max(std::fabs(s.feet.x) - 2, 0.0f), dz = std::max(std::fabs(s.feet.z) - 2, 0.0f);
        // Measures from the axis to the nearest point of the 4 x 4 m footprint; a difference is 0
        // while the pig is level with a side. At (-2.3, 2.3) both are 0.3, giving 0.42, just clear
        // of the corner.
        ASSERT_GE(std::hypot(dx, dz), kRadius - 1e-3f) << s.feet.x << ", " << s.feet.z;
        ASSERT_TRUE(s.grounded);
    }
    EXPECT_TRUE(walker.route.empty());
    EXPECT_LT(Vector3::Distance(pig.go.transform().position(), target), 0.1f);
}

// Another capsule stops the pig at touching distance, head on, and turns it
// aside when met off centre; upright or leaning, on a body or on its own.
TEST(CharacterController, IsStoppedByAnotherCapsuleAndSlidesRoundIt) {
    constexpr float kPost = 0.42f;
    struct Case {
        const char* what;
        bool onBody;
        float lean;
        float offset; // of the pig's line from the post's axis
    } cases[] = {
        {"on a body, head on", true, 0, 0},       {"a collider alone, head on", false, 0, 0},
        {"on a body, off centre", true, 0, 0.3f}, {"a collider alone, off centre", false, 0, 0.3f},
        {"leaning, head on", true, -15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        MakeGround(w, {-20, 0, -20}, 40);
        // A tall post when leaning, so that the pig meets its side, not its round top.
        GameObject& post = MakePost(w, {0, 0, 3}, kPost, c.lean != 0 ? 3 : 0.9f, c.onBody, c.lean);
        Pig pig = MakePig(w, {c.offset, 0, 0});
        Walker& walker = Walk(pig, Vector3::forward());
        Frames(w, 150);
        const Vector3 axis = post.transform().position();
        float nearest = 100;
        for (const Walker::Sample& s : walker.trace) {
            nearest = std::min(nearest, AcrossAxes(s.feet, axis));
            ASSERT_TRUE(s.grounded);
        }
        const Vector3 p = pig.go.transform().position();
        if (c.lean != 0) {
            EXPECT_LT(p.z, 3 - kRadius) << "held back by the leaning post";
        } else if (c.offset == 0) {
            // Touching, give or take the skin that the step up and down loses.
            EXPECT_GE(nearest, kRadius + kPost - 0.005f);
            EXPECT_LT(nearest, kRadius + kPost + pig.cc.skinWidth() + 0.005f);
            EXPECT_NEAR(p.x, 0, 1e-3f);
        } else {
            EXPECT_GE(nearest, kRadius + kPost - 1e-3f);
            EXPECT_GT(p.z, 5) << "round the post and on";
        }
    }
}

TEST(CharacterController, IsPushedOutOfACapsuleItStartsIn) {
    for (bool onBody : {true, false}) {
        SCOPED_TRACE(onBody ? "on a body" : "a collider alone");
        World w;
        MakeGround(w, {-20, 0, -20}, 40);
        GameObject& post = MakePost(w, {0, 0, 0}, 0.42f, 0.9f, onBody);
        Pig pig = MakePig(w, {0.3f, 0, 0.4f});
        Frames(w, 1);
        pig.cc.Move({});
        const Vector3 p = pig.go.transform().position();
        EXPECT_NEAR(AcrossAxes(p, post.transform().position()), kRadius + 0.42f + pig.cc.skinWidth(), 0.01f);
        EXPECT_NEAR(p.z / p.x, 0.4f / 0.3f, 1e-3f) << "straight out";
    }
}

// Falling fast onto the round top of another capsule, the pig slides off
// it onto the ground beside it, not along the fall's whole length under the
// ground and past the wall behind.
TEST(CharacterController, AFastFallOntoACapsuleLandsBesideIt) {
    World w;
    MakeGround(w, {-20, 0, -20}, 40);
    MakeBlock(w, "Wall", {0, 0, 2}, {10, 2, 0.25f});
    MakePost(w, {0, 0, 0}, 0.4f, 0.8f, true); // a ball resting on the ground
    // Feet above the ball's side, just clear of it.
    Pig pig = MakePig(w, {0, 0.45f, 0.7f});
    Frames(w, 1);
    pig.cc.Move({0, -40, 0});
    const Vector3 p = pig.go.transform().position();
    EXPECT_GE(p.y, -0.01f);
    EXPECT_LT(p.y, 0.45f) << "down the ball's side";
    EXPECT_GT(p.z, 0.7f);
    EXPECT_LT(p.z, 2 - kRadius) << "on this side of the wall";
}

} // namespace
