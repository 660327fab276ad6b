#include "game/vehicle/JCB.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicle/JCBController.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

GameObject& Box(World& w, const char* name, Transform* parent, Vector3 localPosition, Vector3 size) {
    GameObject& go = w.CreateObject(name, parent);
    go.transform().SetLocalPosition(localPosition);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
}

// The loader standing on its brakes (kinematic here) with the arms, bucket
// and bucket volume of the real one, driven by the real bucket clips; two
// bales on the ground in a group of their own.
struct Yard {
    World world;
    GameObject& ground = Box(world, "Ground", nullptr, {0, -0.5f, 0}, {40, 1, 40});
    GameObject& loader = Loader();
    Transform& arms = world.CreateObject("LoaderArms", &loader.transform()).transform();
    Transform& bucket = Bucket();
    GameObject& volume = Volume();
    JCB& jcb = volume.AddComponent<JCB>();
    Animator& animator = loader.AddComponent<Animator>();
    JCBController& controller = loader.AddComponent<JCBController>();
    Transform& bales = world.CreateObject("Bales").transform();
    GameObject& first = Bale("Tuk1", {0, 0.05f, 3.4f});
    GameObject& second = Bale("Tuk2", {6, 0.05f, 3.4f});

    Yard() {
        animator.controller.controller = AnimationAssets::Controller("JCB");
        Seconds(1.2f); // the lowered pose has played its length
    }
    GameObject& Loader() {
        GameObject& go = Box(world, "PlayerJCB", nullptr, {0, 1.4f, 0}, {2, 1.6f, 3});
        go.AddComponent<Rigidbody>().SetIsKinematic(true);
        return go;
    }
    Transform& Bucket() {
        arms.SetLocalPosition({0, 0.6f, 0.9f});
        return world.CreateObject("Bucket", &arms).transform();
    }
    GameObject& Volume() {
        bucket.SetLocalPosition({0, -1.95f, 2.35f});
        GameObject& go = Box(world, "BucketTrigger", &bucket, {0, 0.6f, 0.2f}, {1.9f, 1, 1.1f});
        go.GetComponent<BoxCollider>()->SetIsTrigger(true);
        return go;
    }
    GameObject& Bale(const char* name, Vector3 at) {
        GameObject& go = Box(world, name, &bales, at + Vector3{0, 0.6f, 0}, {1.2f, 1.2f, 1.2f});
        go.SetTag("hay");
        go.AddComponent<Rigidbody>().SetMass(300);
        return go;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50); ++i)
            world.Frame(0.02);
    }
    Rigidbody& Body(GameObject& go) { return *go.GetComponent<Rigidbody>(); }
};

TEST(JCB, APressWhileTheBucketIsStillMovingDoesNothing) {
    Yard y;
    y.controller.JcbButtonHandler();
    EXPECT_TRUE(y.controller.BucketUp());
    y.Seconds(0.5f);
    y.controller.JcbButtonHandler(); // half way up
    EXPECT_TRUE(y.controller.BucketUp());
    y.Seconds(0.6f);
    y.controller.JcbButtonHandler();
    EXPECT_FALSE(y.controller.BucketUp());
    y.Seconds(0.02f);
    EXPECT_EQ(y.animator.currentState(), "Lower");
}

TEST(JCB, ARaisedBaleRidesWithTheBucketWithoutPhysicsAndLoweringPutsItDownInItsGroup) {
    Yard y;
    EXPECT_EQ(y.jcb.hayRigidbody.get(), &y.Body(y.first));
    const float lying = y.first.transform().position().y;
    y.controller.JcbButtonHandler();
    y.Seconds(1.5f);
    EXPECT_EQ(y.first.transform().parent(), &y.volume.transform());
    EXPECT_TRUE(y.Body(y.first).isKinematic());
    EXPECT_GT(y.first.transform().position().y, lying + 1.5f);
    // Fixed in the bucket: no drift relative to it while held.
    const Vector3 held = y.first.transform().localPosition();
    y.Seconds(2);
    EXPECT_LT(Vector3::Distance(y.first.transform().localPosition(), held), 1e-4f);
    y.controller.JcbButtonHandler();
    y.Seconds(0.3f);
    EXPECT_EQ(y.first.transform().parent(), &y.bales);
    EXPECT_FALSE(y.Body(y.first).isKinematic());
    y.Seconds(3);
    EXPECT_NEAR(y.first.transform().position().y, lying, 0.1f); // fell back to the ground
    EXPECT_FALSE(y.Body(y.second).isKinematic());
}

TEST(JCB, ASecondBaleDrivenIntoBecomesTheHeldOneAndTheFirstStaysBehind) {
    Yard y;
    // The first bale is pushed out of the bucket and the second put into it.
    y.first.transform().SetPosition({-6, 0.65f, 3.4f});
    y.Seconds(0.5f);
    EXPECT_EQ(y.jcb.hayRigidbody.get(), nullptr); // gone from the volume: forgotten
    y.second.transform().SetPosition({0, 0.65f, 3.4f});
    y.Seconds(0.5f);
    EXPECT_EQ(y.jcb.hayRigidbody.get(), &y.Body(y.second));
    y.controller.JcbButtonHandler();
    y.Seconds(1.5f);
    EXPECT_TRUE(y.Body(y.second).isKinematic());
    EXPECT_FALSE(y.Body(y.first).isKinematic());
    EXPECT_EQ(y.first.transform().parent(), &y.bales);
    EXPECT_LT(y.first.transform().position().y, 1);
}

} // namespace
} // namespace furrow
