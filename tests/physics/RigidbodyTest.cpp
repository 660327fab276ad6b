/*
 * Tests how rigid bodies move and how their poses pass between the simulation and the transforms.
 * Most cases build a small world, set a body up, run a number of 0.02 s steps and compare with a
 * value worked out from the step length. Changes go both ways: the simulation moves transforms,
 * and transforms set by the test move bodies. Two tests call Frame instead of Steps, because they
 * look at frames that fall between the fixed steps.
 */
#include "tests/support/PhysicsScene.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::testing;

namespace {

TEST(Rigidbody, FallsUnderGravityAndTheTransformFollows) {
    World w;
    auto& ball = MakeBall(w, "Ball", {0, 100, 0}, 0.5f);
    Steps(w, 50);
    // Semi-implicit Euler over 50 steps of 0.02 s: 9.81 * 0.02^2 * 50 * 51 / 2.
    EXPECT_NEAR(ball.transform().position().y, 100 - 5.003f, 0.01f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);
}

TEST(Rigidbody, KinematicTogglingKeepsThePlaceAndStops) {
    World w;
    auto& ball = MakeBall(w, "Ball", {0, 50, 0}, 0.5f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    Steps(w, 25);
    Vector3 held = ball.transform().position();
    // The ball has been falling for 0.5 s. Going kinematic must drop that speed, not just pause
    // it.
    rb.SetIsKinematic(true);
    Steps(w, 50);
    EXPECT_EQ(ball.transform().position(), held);
    EXPECT_EQ(rb.position(), held);
    EXPECT_EQ(rb.velocity(), Vector3{});

    rb.SetIsKinematic(false);
    Steps(w, 1);
    // Starting from rest, the first step adds 9.81 * 0.02 to the speed and then moves by that
    // speed times 0.02, about 4 mm. Any speed kept from the earlier fall would show here.
    EXPECT_NEAR(ball.transform().position().y, held.y - 9.81f * 0.02f * 0.02f, 1e-4f); // from rest
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST(Rigidbody, KinematicBodyPushesDynamicOnes) {
    World w;
    MakeBox(w, "Ground", {0, -0.5f, 0}, {50, 1, 50});
    auto& pusher = MakeBox(w, "Pusher", {-3, 1, 0}, {1, 2, 4});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& crate = MakeBox(w, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>().SetMass(10);
    Steps(w, 10);
    for (int i = 0; i < 100; ++i) {
        // The pusher is moved a little before each step, 5 m in all, from x = -3 to 2, so it meets
        // the crate at 2.5 m/s and doesn't land inside it.
        pusher.transform().Translate({0.05f, 0, 0}, Space::World);
        Steps(w, 1);
    }
    EXPECT_GT(crate.transform().position().x, 1.5f);
    // The crate can't push back: a kinematic body ends where its transform was put.
    EXPECT_NEAR(pusher.transform().position().x, 2, 1e-4f);
}

TEST(Rigidbody, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    World w;
    auto& ball = MakeBall(w, "Ball", {0, 0, 0}, 0.5f, false);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetVelocity({5, 0, 0});
    Steps(w, 5);
    ball.transform().SetPosition({0, 10, 0});
    Steps(w, 1);
    // The first five steps no longer count after the teleport. What remains is one step from x = 0
    // at 5 m/s, 0.1 m.
    EXPECT_NEAR(ball.transform().position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 10, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 5, 1e-4f);
}

// A body below a moving body moves on its own, as a load on a truck's bed
// does: the parent's motion does not carry it (it would ride as if glued).
// A kinematic one is part of the parent and follows it, and so does any
// body when the game itself moves the parent.
TEST(Rigidbody, ABodyBelowAMovingBodyIsNotCarriedAlongUnlessKinematicOrMovedByTheGame) {
    for (const bool interpolated : {false, true}) {
        SCOPED_TRACE(interpolated ? "interpolated" : "not interpolated");
        World w;
        auto& truck = MakeBall(w, "Truck", {0, 0, 0}, 0.5f, false);
        auto& truckBody = *truck.GetComponent<Rigidbody>();
        // The load is 10 m above the truck and the part 10 m below it, so no contact can carry
        // them along.
        auto& load = MakeBox(w, "Load", {0, 10, 0}, {1, 1, 1}, false, &truck.transform());
        auto& loadBody = load.AddComponent<Rigidbody>();
        loadBody.SetUseGravity(false);
        auto& part = MakeBox(w, "Part", {0, -10, 0}, {1, 1, 1}, false, &truck.transform());
        part.AddComponent<Rigidbody>().SetIsKinematic(true);
        if (interpolated) {
            truckBody.SetInterpolation(RigidbodyInterpolation::Interpolate);
            loadBody.SetInterpolation(RigidbodyInterpolation::Interpolate);
        }
        Steps(w, 1);
        truckBody.SetVelocity({5, 0, 0});
        Steps(w, 50);
        // The tolerance leaves room for an interpolated transform, which can trail the body by up
        // to one step, 0.1 m.
        EXPECT_NEAR(truck.transform().position().x, 5, 0.15f);
        EXPECT_NEAR(load.transform().position().x, 0, 1e-3f);
        EXPECT_NEAR(loadBody.position().x, 0, 1e-3f);
        EXPECT_NEAR(part.transform().position().x, truck.transform().position().x, 1e-3f);

        truck.transform().SetPosition({-20, 0, 0});
        // Read before the step, when the hierarchy has already moved the load along with its
        // parent. The step has to take over that place for the load's body instead of putting it
        // back.
        const Vector3 offset = load.transform().position() - truck.transform().position();
        Steps(w, 1);
        // The truck still has its 5 m/s and gains 0.1 m on the load in this step, which the
        // tolerance allows.
        EXPECT_NEAR(loadBody.position().x - truckBody.position().x, offset.x, 0.15f);
        EXPECT_NEAR(loadBody.position().y, 10, 1e-3f);
    }
}

TEST(Rigidbody, FrozenAxesStayPut) {
    World w;
    auto& box = MakeBox(w, "Box", {0, 3, 0}, {1, 1, 1});
    auto& rb = box.AddComponent<Rigidbody>();
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    for (int i = 0; i < 50; ++i) {
        // The force acts 0.5 m above and beside the centre, so it would turn a free box. There is
        // no ground either: the frozen Y axis alone holds the box up.
        rb.AddForceAtPosition({10, 0, 0}, {0, 3.5f, 0.5f});
        Steps(w, 1);
    }
    EXPECT_NEAR(box.transform().position().y, 3, 1e-4f);
    EXPECT_GT(box.transform().position().x, 1);
    EXPECT_NEAR(Quaternion::Angle(box.transform().rotation(), Quaternion::identity()), 0, 1e-3f);
}

TEST(Rigidbody, DragSlowsLikeDesignersExpect) {
    World w;
    auto& ball = MakeBall(w, "Ball", {}, 0.5f, false);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetDrag(1);
    rb.SetVelocity({10, 0, 0});
    Steps(w, 50);
    // Each step divides the speed by 1 + 1 * 0.02, which leaves about 3.72 m/s after 50 steps.
    // Smooth exponential decay would give 3.68, outside the tolerance.
    EXPECT_NEAR(rb.velocity().x, 10 / std::pow(1.02f, 50.0f), 0.02f);
}

TEST(Rigidbody, ForceModesChangeVelocityByMassOrNot) {
    // For a push of 10 on 4 kg: Impulse gives 10 / 4, Force acts for one step and gives 10 * 0.02
    // / 4 = 0.05, and the other two leave the mass out.
    struct Case {
        ForceMode mode;
        float dv;
    } cases[] = {{ForceMode::Impulse, 2.5f},
                 {ForceMode::VelocityChange, 10},
                 {ForceMode::Force, 10 * 0.02f / 4},
                 {ForceMode::Acceleration, 10 * 0.02f}};
    for (const Case& c : cases) {
        World w;
        auto& ball = MakeBall(w, "Ball", {}, 0.5f, false);
        auto& rb = *ball.GetComponent<Rigidbody>();
        rb.SetMass(4);
        rb.AddForce({10, 0, 0}, c.mode);
        Steps(w, 1);
        EXPECT_NEAR(rb.velocity().x, c.dv, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, ChildCollidersFormOneBody) {
    World w;
    MakeBox(w, "Ground", {0, -0.5f, 0}, {50, 1, 50});
    auto& cart = w.CreateObject("Cart");
    cart.transform().SetPosition({0, 2, 0});
    auto& rb = cart.AddComponent<Rigidbody>();
    rb.SetMass(500);
    // Two skids reaching 0.5 m below the body's origin, added after the body.
    MakeBox(w, "SkidL", {-1, 1.75f, 0}, {0.5f, 0.5f, 3}, false, &cart.transform());
    MakeBox(w, "SkidR", {1, 1.75f, 0}, {0.5f, 0.5f, 3}, false, &cart.transform());
    Steps(w, 100);
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f);
    // The colliders sit on child objects, yet belong to the body of the cart above them.
    EXPECT_EQ(cart.GetComponentInChildren<BoxCollider>()->attachedRigidbody(), &rb);
    EXPECT_TRUE(rb.IsSleeping() || rb.velocity().magnitude() < 0.05f);
}

TEST(Rigidbody, RemovingTheBodyLeavesItsCollidersStatic) {
    World w;
    auto& shelf = MakeBox(w, "Shelf", {0, 0, 0}, {4, 0.5f, 4});
    auto& body = shelf.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    Steps(w, 1);
    // The shelf was kinematic, so it hasn't moved. Without its body it must stay there as a static
    // collider and not vanish or fall.
    w.Destroy(&body);
    Steps(w, 1);
    EXPECT_EQ(shelf.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    auto& ball = MakeBall(w, "Ball", {0, 2, 0}, 0.25f);
    Steps(w, 100);
    // The top of the shelf is at 0.25, and the ball's radius adds another 0.25.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

// A unit cube as vertices and outward triangles.
void Cube(MeshCollider& mesh, float half) {
    std::vector<Vector3> v;
    // The three lowest bits of i choose the signs of x, y and z: corner 5, binary 101, is at +x,
    // -y, +z. half is half an edge, so 0.4 gives a cube of 0.8 m.
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    mesh.SetMesh(v, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
}

TEST(Rigidbody, EachShapeComesToRestOnItsLowestPoint) {
    struct Case {
        const char* what;
        void (*make)(GameObject&);
        float restHeight;
    } cases[] = {
        {"box",
         [](GameObject& g) {
             g.AddComponent<BoxCollider>().SetSize({1, 0.5f, 2});
         },
         0.25f},
        {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>().SetRadius(0.3f); }, 0.3f},
        {"upright capsule",
         [](GameObject& g) {
             auto& c = g.AddComponent<CapsuleCollider>();
             c.SetRadius(0.25f);
             c.SetHeight(1.5f);
             // Without this the capsule could topple and come to rest on its side, at 0.25 instead
             // of half its height.
             g.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
         },
         0.75f},
        {"box with an offset centre",
         [](GameObject& g) {
             auto& b = g.AddComponent<BoxCollider>();
             // The box reaches from 0.5 to 1.5 above the object's origin, so when it lies on the
             // ground the origin is 0.5 m below the surface.
             b.SetCenter({0, 1, 0});
             b.SetSize({1, 1, 1});
         },
         -0.5f},
        {"mesh made convex on a dynamic body",
         [](GameObject& g) { Cube(g.AddComponent<MeshCollider>(), 0.4f); }, 0.4f},
    };
    for (const Case& c : cases) {
        World w;
        MakeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20});
        auto& go = w.CreateObject(c.what);
        go.transform().SetPosition({0, 2, 0});
        // Added before make runs, because the capsule case looks the body up to set its
        // constraints.
        go.AddComponent<Rigidbody>();
        c.make(go);
        Steps(w, 150);
        EXPECT_NEAR(go.transform().position().y, c.restHeight, 0.05f) << c.what;
    }
}

TEST(Rigidbody, MaterialsDecideBounceAndSlide) {
    for (float bounce : {0.0f, 0.9f}) {
        World w;
        MakeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20})
            .GetComponent<BoxCollider>()
            ->SetMaterial({0.6f, bounce});
        auto& ball = MakeBall(w, "Ball", {0, 3, 0}, 0.25f);
        ball.GetComponent<SphereCollider>()->SetMaterial({0.6f, bounce});
        float top = 0;
        // After 1.2 s the first impact is over, so top can't pick up the height of the initial
        // fall. A rebound at 0.9 of the speed rises 2.75 * 0.81 = 2.2 m, with its peak inside the
        // next 60 steps.
        Steps(w, 60); // lands at about 0.75 s
        for (int i = 0; i < 60; ++i) {
            Steps(w, 1);
            top = std::max(top, ball.transform().position().y);
        }
        if (bounce > 0)
            EXPECT_GT(top, 1.5f);
        else
            EXPECT_LT(top, 0.3f);
    }
    for (float friction : {0.0f, 1.0f}) {
        World w;
        auto& ramp = MakeBox(w, "Ramp", {0, 0, 0}, {20, 1, 20});
        ramp.transform().SetEulerAngles({-20, 0, 0}); // falls away towards +Z
        ramp.GetComponent<BoxCollider>()->SetMaterial({friction, 0});
        // One metre is half the ramp's thickness plus half the crate, so the crate starts just
        // touching. It takes the ramp's rotation to lie flat on it.
        auto& crate = MakeBox(w, "Crate", ramp.transform().TransformPoint({0, 1, 0}), {1, 1, 1});
        crate.transform().SetRotation(ramp.transform().rotation());
        crate.GetComponent<BoxCollider>()->SetMaterial({friction, 0});
        crate.AddComponent<Rigidbody>();
        Steps(w, 10);
        Vector3 start = crate.transform().position();
        // Without friction the slope pulls at 9.81 * sin 20 = 3.4 m/s², about 2.3 m in this
        // second. Holding still takes a friction of at least tan 20 = 0.36.
        Steps(w, 50);
        float slid = Vector3::Distance(crate.transform().position(), start);
        if (friction > 0)
            EXPECT_LT(slid, 0.05f);
        else
            EXPECT_GT(slid, 2);
    }
}

TEST(Rigidbody, ContinuousDetectionStopsAFastBallAtAThinWall) {
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        World w;
        MakeBox(w, "Wall", {0, 0, 10}, {4, 4, 0.1f});
        auto& ball = MakeBall(w, "Ball", {0, 0, 0}, 0.2f, false);
        auto& rb = *ball.GetComponent<Rigidbody>();
        rb.SetCollisionDetectionMode(mode);
        // After 12 steps the centre is at z = 9.6 and after 13 at 10.4. With a radius of 0.2 the
        // ball overlaps the wall, 9.95 to 10.05, at neither, so discrete detection misses it.
        rb.SetVelocity({0, 0, 40}); // 0.8 m a step
        Steps(w, 25);
        bool through = ball.transform().position().z > 10;
        EXPECT_EQ(through, mode == CollisionDetectionMode::Discrete);
    }
}

TEST(Rigidbody, InterpolatedBodyMovesEveryFrameBetweenSteps) {
    World w;
    auto& ball = MakeBall(w, "Ball", {}, 0.5f, false);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb.SetVelocity({6, 0, 0});
    // A frame of 1/60 s is shorter than the 0.02 s step, so this one only gathers time and the
    // next reaches a step.
    w.Frame(1.0 / 60);
    w.Frame(1.0 / 60); // the first step
    float last = ball.transform().position().x;
    for (int i = 0; i < 60; ++i) {
        w.Frame(1.0 / 60); // some frames run no fixed step
        float x = ball.transform().position().x;
        EXPECT_GT(x, last) << "frame " << i;
        EXPECT_LE(x, rb.position().x + 1e-4f); // never ahead of the simulation
        // The drawn pose may trail the body by one step of travel at most, 6 * 0.02 = 0.12 m.
        EXPECT_GE(x, rb.position().x - 6 * 0.02f - 1e-4f);
        last = x;
    }
}

// A saved vehicle put back in place in the frame its settings change (its
// controller switched on): the move must not be lost to the body's old pose.
TEST(Rigidbody, MovedInTheFrameItsSettingsChangeItGoesWhereItWasPut) {
    for (auto mode : {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate}) {
        SCOPED_TRACE(static_cast<int>(mode));
        World w;
        auto& ball = MakeBall(w, "Ball", {0, 50, 0}, 0.5f);
        auto& rb = *ball.GetComponent<Rigidbody>();
        rb.SetInterpolation(mode);
        Steps(w, 3);
        ball.transform().SetPosition({40, 50, 60});
        // The mass changes while the new position still waits to be taken over, so both have to
        // reach the body.
        rb.SetMass(2);
        for (int i = 0; i < 4; ++i) {
            w.Frame(i % 2 ? 0.02 : 1.0 / 60); // with a fixed step and without
            // Only x is compared in these frames, since gravity keeps changing y.
            EXPECT_NEAR(ball.transform().position().x, 40, 1e-3f) << "frame " << i;
        }
        EXPECT_NEAR(rb.position().z, 60, 1e-3f) << "the body took the place at the next step";
    }
}

} // namespace
