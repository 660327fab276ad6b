/*
 * Checks that rays, sphere overlaps and bounds agree with where the colliders are, and that layers
 * decide which pairs meet. The tests place boxes, balls or meshes at simple coordinates, so the
 * expected distances can be worked out by hand. Many then move, resize or relayer something and
 * ask again. Some ask at once, after a setter or SyncTransforms; others step the world first,
 * because there the change is picked up by the step.
 */
#include "ContactProbe.h"
#include "tests/support/PhysicsScene.h"

#include "engine/math/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace furrow;
using namespace furrow::testing;

namespace {

constexpr int kTrigger = 11, kVehicle = 9, kField = 12;

// Along +X: a trigger slab at 3 (layer 11), a wall at 6 (layer 9) and a
// wall at 9 (layer 0), each 1 m thick.
struct Lane {
    // The world must be built before the slabs, whose initialisers call Slab and use it.
    World w;
    GameObject* trigger = &Slab("Zone", 3, kTrigger, true);
    GameObject* near = &Slab("Near", 6, kVehicle, false);
    GameObject* far = &Slab("Far", 9, 0, false);

    // The slab is centred on x, so a ray along +X enters it at x - 0.5: Zone at 2.5, Near at 5.5
    // and Far at 8.5.
    GameObject& Slab(const char* name, float x, int layer, bool isTrigger) {
        auto& go = MakeBox(w, name, {x, 0, 0}, {1, 4, 4}, isTrigger);
        go.SetLayer(layer);
        return go;
    }
};

TEST(Raycast, FirstHitHonoursMaskTriggersAndLength) {
    struct Case {
        const char* what;
        std::uint32_t mask;
        bool triggers;
        float length;
        const char* hit; // nullptr: nothing
        float distance;
    } cases[] = {
        {"everything", LayerMask::kAll, true, 100, "Zone", 2.5f},
        {"triggers skipped", LayerMask::kAll, false, 100, "Near", 5.5f},
        {"vehicle layer masked out", ~LayerMask::Of(kVehicle), false, 100, "Far", 8.5f},
        {"only an empty layer", LayerMask::Of(kField), true, 100, nullptr, 0},
        {"too short", LayerMask::kAll, false, 5, nullptr, 0},
    };
    Lane lane;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ray starts at the origin along a unit vector, so the distance and the hit point's x
        // are the same number.
        auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, c.length, c.mask, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
        // The normal faces back towards the start of the ray.
        EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    }
}

TEST(Raycast, AllHitsComeNearestFirst) {
    Lane lane;
    std::vector<std::string> names;
    for (auto& h : Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::kAll, true))
        names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Far"}));
    // From the far end, with triggers left out.
    names.clear();
    // Coming from x = 20 the order turns round, which shows that the sorting goes by distance
    // along the ray and not by creation.
    for (auto& h : Physics::RaycastAll({20, 0, 0}, {-1, 0, 0}, 100, LayerMask::kAll, false))
        names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Far", "Near"}));
}

TEST(Raycast, NamesTheChildColliderOfACompoundBody) {
    World w;
    auto& tractor = w.CreateObject("Tractor");
    tractor.AddComponent<Rigidbody>().SetIsKinematic(true);
    MakeBox(w, "Cab", {0, 2, 0}, {1, 1, 1}, false, &tractor.transform());
    MakeBox(w, "Hood", {0, 1, 2}, {1, 1, 1}, false, &tractor.transform());
    // The hood is centred at y = 1 and ends at 1.5, so the way down from 10 is 8.5.
    auto hit = Physics::Raycast({0, 10, 2}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Hood");
    // The hood has no body of its own, so the hit reports the one on its parent.
    EXPECT_EQ(hit->rigidbody, tractor.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
    hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Cab");
}

TEST(Overlap, SphereFindsCollidersByMaskAndTriggerOption) {
    Lane lane;
    auto names = [](std::vector<Collider*> cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->gameObject().name());
        // Sorted by name, so the checks don't depend on the order in which the query returns its
        // finds.
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    // The sphere reaches from x = 3.3 to 5.7 and so touches Zone, which ends at 3.5, and Near,
    // which begins at 5.5. With a radius of 0.5 it covers only 4 to 5 and finds neither.
    EXPECT_EQ(names(Physics::OverlapSphere({4.5f, 0, 0}, 1.2f)), (Names{"Near", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({4.5f, 0, 0}, 1.2f, LayerMask::kAll, false)), (Names{"Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({4.5f, 0, 0}, 1.2f, LayerMask::Of(kTrigger))), (Names{"Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({4.5f, 0, 0}, 0.5f)), (Names{}));
    EXPECT_EQ(names(Physics::OverlapSphere({9, 0, 0}, 0.1f)), (Names{"Far"})); // inside a solid
}

TEST(LayerMatrix, IgnoredLayersPassThroughAndMeetAgainWhenRestored) {
    World w;
    MakeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20}).SetLayer(10);
    auto& zone = MakeBox(w, "Zone", {0, 1, 0}, {4, 0.5f, 4}, true);
    zone.SetLayer(kTrigger);
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    auto& ball = MakeBall(w, "Ball", {0, 3, 0}, 0.25f);
    ball.SetLayer(kVehicle);
    Physics::IgnoreLayerCollision(kVehicle, 10);
    Physics::IgnoreLayerCollision(kVehicle, kTrigger);
    // Asked with the layers swapped, as the setting holds for both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, kVehicle));
    // In 1 s the ball drops about 5 m, from 3 to about -2, through the zone and the ground.
    Steps(w, 50);
    EXPECT_LT(ball.transform().position().y, -1);
    EXPECT_TRUE(zoneProbe.log.empty());

    Physics::IgnoreLayerCollision(kVehicle, 10, false);
    // Without this the ball would keep the speed of its fall and could leave the ground through
    // the bottom.
    ball.GetComponent<Rigidbody>()->SetVelocity({});
    // The centre is 0.4 m below the top of the ground and 0.6 m above its underside, so the
    // shortest way out is up.
    ball.transform().SetPosition({0, -0.4f, 0}); // overlapping the ground already
    Steps(w, 50);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.03f);
}

TEST(LayerMatrix, ChangingAnObjectsLayerRefiltersItsPairs) {
    World w;
    MakeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20}).SetLayer(10);
    auto& ball = MakeBall(w, "Ball", {0, 0.25f, 0}, 0.25f);
    // The ball isn't on the vehicle layer yet, so the ignore must leave it resting on the ground.
    Physics::IgnoreLayerCollision(kVehicle, 10);
    Steps(w, 10);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.03f);
    // The ball already touches the ground here. The existing contact has to be dropped too, or the
    // ball would stay up.
    ball.SetLayer(kVehicle);
    Steps(w, 30);
    EXPECT_LT(ball.transform().position().y, -0.5f);
}

TEST(Colliders, RadiusSetAtRunTimeReachesQueriesAndBounds) {
    World w;
    auto& go = w.CreateObject("Target");
    go.transform().SetPosition({0, 0, 10});
    auto& sphere = go.AddComponent<SphereCollider>();
    // No step runs in this test: each new radius must reach the very next query. The near side is
    // at 10 - 1 = 9, then at 10 - 3 = 7.
    sphere.SetRadius(1);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 9, 1e-3f);
    sphere.SetRadius(3);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 7, 1e-3f);
    Bounds b = sphere.bounds();
    EXPECT_NEAR(b.min().z, 7, 1e-4f);
    EXPECT_NEAR(b.max().x, 3, 1e-4f);
}

TEST(Colliders, BoxBoundsFollowCentreScaleAndRotation) {
    World w;
    auto& go = w.CreateObject("Field");
    go.transform().SetPosition({10, 0, 20});
    go.transform().SetLocalScale({2, 1, 1});
    auto& box = go.AddComponent<BoxCollider>();
    // The scale applies to the offset and the size alike: the centre is at 10 + 1 * 2 = 12 and the
    // width is 2 * 2 = 4.
    box.SetCenter({1, 0.5f, 0});
    box.SetSize({2, 1, 4});
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, 12, 1e-4f);
    EXPECT_NEAR(b.center.y, 0.5f, 1e-4f);
    EXPECT_NEAR(b.size.x, 4, 1e-4f);
    EXPECT_NEAR(b.size.z, 4, 1e-4f);
    EXPECT_NEAR(b.min().y, 0, 1e-4f);

    // Width and depth are both 4 m, so the turn shows only in the centre. Its 2 m offset along +X
    // now points to -Z, giving z = 20 - 2 = 18 and x = 10.
    go.transform().SetEulerAngles({0, 90, 0}); // +Z turns to +X
    b = box.bounds();
    EXPECT_NEAR(b.size.x, 4, 1e-3f);
    EXPECT_NEAR(b.size.z, 4, 1e-3f);
    EXPECT_NEAR(b.center.z, 18, 1e-3f);
    EXPECT_NEAR(b.center.x, 10, 1e-3f);
}

TEST(Colliders, MovedStaticColliderIsFoundAtItsNewPlace) {
    World w;
    auto& wall = MakeBox(w, "Wall", {0, 0, 5}, {4, 4, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    wall.transform().SetPosition({20, 0, 5});
    // A step brings the moved transform to the physics side. Further down SyncTransforms does the
    // same without a step.
    Steps(w, 1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    wall.transform().SetPosition({0, 0, 3});
    Physics::SyncTransforms();
    // The wall is 1 m thick, so its front lies at 3 - 0.5.
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10)->distance, 2.5f, 1e-3f);
}

} // namespace

namespace {

TEST(Raycast, ExactOnHugeAndTurnedBoxes) {
    World w;
    MakeBox(w, "Yard", {0, -0.5f, 0}, {2000, 1, 2000});
    auto& ramp = MakeBox(w, "Ramp", {0, 5, 600}, {40, 1, 40});
    ramp.transform().SetEulerAngles({-10, 30, 0});
    // A fixed seed gives the same points in each run, so a failure can be repeated.
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        // The rays start 1.2 m above the yard's top at y = 0, and z stops at 500 to stay clear of
        // the ramp around 600.
        Vector3 p{Random::Range(-900.0f, 900.0f), 1.2f, Random::Range(-900.0f, 500.0f)};
        auto hit = Physics::Raycast(p, {0, -1, 0}, 2);
        ASSERT_TRUE(hit);
        ASSERT_NEAR(hit->distance, 1.2f, 1e-4f);
        ASSERT_NEAR(hit->normal.y, 1, 1e-6f);
    }
    // On the turned ramp the hit lies on its top face.
    Vector3 top = ramp.transform().up();
    for (int i = 0; i < 50; ++i) {
        Vector3 p{Random::Range(-10.0f, 10.0f), 20, 600 + Random::Range(-10.0f, 10.0f)};
        auto hit = Physics::Raycast(p, {0, -1, 0}, 40);
        ASSERT_TRUE(hit);
        // Measured along the ramp's normal, the top face is half its thickness, 0.5 m, from the
        // centre, whatever the tilt.
        EXPECT_NEAR(Vector3::Dot(hit->point - ramp.transform().position(), top), 0.5f, 1e-3f);
        EXPECT_NEAR(Vector3::Dot(hit->normal, top), 1, 1e-5f);
    }
}

} // namespace

namespace {

TEST(Colliders, StaticColliderMovedWithItsParentIsFound) {
    World w;
    auto& shed = w.CreateObject("Shed");
    auto& wall = MakeBox(w, "Wall", {0, 0, 5}, {4, 4, 1}, false, &shed.transform());
    // The cells lie at y = -10, well off the ray, and make the wall one collider among several
    // hundred.
    for (int i = 0; i < 300; ++i)
        MakeBox(w, "Cell", {i * 3.0f, -10, 0}, {2, 0.2f, 2}, true);
    Steps(w, 1);
    // Only the parent is moved. The wall's own local position stays the same, so the change must
    // be noticed through the hierarchy.
    shed.transform().SetPosition({0, 0, 10}); // the wall is now at z = 15
    Steps(w, 1);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 14.5f, 1e-3f);
}

TEST(Colliders, FieldWritesThatSkipTheSettersAreStillPickedUp) {
    World w;
    std::vector<BoxCollider*> cells;
    for (int i = 0; i < 500; ++i)
        cells.push_back(MakeBox(w, "Cell", {i * 3.0f, 0, 0}, {1, 1, 1}).GetComponent<BoxCollider>());
    Steps(w, 1);
    // As the headless runner's "set" does: straight into the field.
    FieldList fields;
    // The list gives access to the collider's own fields, so the write below changes the size
    // without running SetSize.
    cells[250]->type().visitFields(*cells[250], fields);
    *static_cast<Vector3*>(fields.Find("size")->field) = {1, 10, 1};
    Steps(w, 10); // every static collider is looked over within a few steps
    auto hit = Physics::Raycast({750, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // Cell 250 stands at x = 750. Its new height of 10 puts the top at 5, where the old size would
    // give 0.5.
    EXPECT_NEAR(hit->point.y, 5, 1e-3f);
}

} // namespace

namespace {

TEST(Colliders, TriangleMeshGroundCanBeReplacedAtRunTime) {
    World w;
    auto& go = w.CreateObject("Yard");
    auto& mesh = go.AddComponent<MeshCollider>();
    // Four corners of a 20 m square. The indices below make two triangles of them, wound so that
    // both face up.
    auto flat = [](float y) {
        return std::vector<Vector3>{{-10, y, -10}, {10, y, -10}, {-10, y, 10}, {10, y, 10}};
    };
    mesh.SetMesh(flat(0), {0, 2, 1, 1, 2, 3});
    EXPECT_NEAR(Physics::Raycast({3, 5, 3}, {0, -1, 0})->point.y, 0, 1e-4f);
    mesh.SetMesh(flat(2), {0, 2, 1, 1, 2, 3}); // deformed by the game
    EXPECT_NEAR(Physics::Raycast({3, 5, 3}, {0, -1, 0})->point.y, 2, 1e-4f);
    // The ball shows that contacts use the new mesh as well as rays do: it rests at 2 + 0.5.
    auto& ball = MakeBall(w, "Ball", {0, 4, 0}, 0.5f);
    Steps(w, 100);
    EXPECT_NEAR(ball.transform().position().y, 2.5f, 0.03f);
}

} // namespace
