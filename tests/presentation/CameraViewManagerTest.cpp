/*
 * Steps the camera through its views and checks, after each step, the view number, the camera's
 * parent and which camera scripts are enabled. The fixture builds a car with its own camera
 * settings and two mounts, puts a chase camera and the view manager on one camera object, and runs
 * a frame before the tests begin. One test walks the cycle from 0 up to 6 and resets it; the other
 * narrows the set of enabled views and checks which numbers are passed over.
 */
#include "game/presentation/CameraViewManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/CameraSettings.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// A driving camera behind a vehicle with cockpit and wheel marks, in a
// scene without the in-game controller: the designer's mount lists are
// left to the scenario over the real farm.
class CameraViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshApplication();
        GameObject& car = world.CreateObject("PlayerTracktor");
        auto& settings = car.AddComponent<CameraSettings>();
        settings.distance = 7;
        settings.height = 4;
        cockpit = &world.CreateObject("Cockpit", &car.transform()).AddComponent<CockpitMount>();
        wheel = &world.CreateObject("Wheel", &car.transform()).AddComponent<WheelMount>();
        GameObject& cam = world.CreateObject("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 45;
        chase = &cam.AddComponent<ChaseCamera>();
        chase->target = &car.transform();
        views = &cam.AddComponent<CameraViewManager>();
        views->carCamera = chase;
        // Gives the components a frame to start. The first test then expects an orbit camera that
        // nothing in this setup adds.
        world.Frame(1.0 / 60);
        car_ = &car;
    }
    // GoogleTest calls this ahead of the fixture's destructor, so the world member still exists
    // while the application is reset.
    void TearDown() override { FreshApplication(); }
    // The manager sits on the camera's own object, so this is the mount the camera rides on, or
    // null when it is free.
    Transform* parent() { return views->transform().parent(); }

    World world;
    GameObject* car_ = nullptr;
    CockpitMount* cockpit = nullptr;
    WheelMount* wheel = nullptr;
    Camera* camera = nullptr;
    ChaseCamera* chase = nullptr;
    CameraViewManager* views = nullptr;
};

TEST_F(CameraViewTest, CyclesThroughChaseOrbitCockpitAndWheelAndBack) {
    ASSERT_TRUE(views->orbitScript) << "an orbit camera is added when missing";
    EXPECT_EQ(views->cameraChangeCount, 0);
    views->ChangeCamera();
    EXPECT_EQ(views->cameraChangeCount, 1);
    EXPECT_TRUE(views->orbitScript->enabled());
    EXPECT_FALSE(chase->enabled());
    EXPECT_EQ(views->orbitScript->target.get(), &car_->transform());
    EXPECT_FLOAT_EQ(views->orbitScript->distance, 7) << "the vehicle's own distance";
    // The chase camera takes its height from the car's settings too, even though it is disabled in
    // this view.
    EXPECT_FLOAT_EQ(chase->height, 4);

    // The "C" key, pressed in a frame, moves on.
    Input::SetKey(Key::C, true);
    world.Frame(1.0 / 60);
    Input::SetKey(Key::C, false);
    EXPECT_EQ(views->cameraChangeCount, 2);
    EXPECT_EQ(parent(), &cockpit->transform());
    EXPECT_EQ(views->transform().localPosition(), Vector3::zero());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FALSE(chase->enabled());
    EXPECT_FALSE(views->orbitScript->enabled());
    views->ChangeCamera();
    EXPECT_EQ(parent(), &wheel->transform());

    // Without mount lists, the fourth view is skipped; 5 and 6 leave the
    // camera on the wheel; without the mount lists 7 mounts in place.
    views->ChangeCamera();
    EXPECT_EQ(views->cameraChangeCount, 5);
    EXPECT_EQ(parent(), &wheel->transform());
    views->ChangeCamera();
    EXPECT_EQ(views->cameraChangeCount, 6);
    views->DefaultCamera();
    EXPECT_EQ(views->cameraChangeCount, 0);
    EXPECT_EQ(parent(), nullptr);
    EXPECT_TRUE(chase->enabled());
}

TEST_F(CameraViewTest, SkipsViewsSwitchedOffAndTheOrbitWhenNotOffered) {
    views->useOrbitCamera = false;
    views->ChangeCamera();
    EXPECT_EQ(views->cameraChangeCount, 2) << "no orbit view: on to the cockpit in the same call";
    // Only 0 and 3 are on. From 2 the next call lands on 3; the one after finds 4 to 9 off and
    // wraps to 0.
    views->enabledCams = {true, false, false, true, false, false, false, false, false, false};
    views->ChangeCamera();
    EXPECT_EQ(views->cameraChangeCount, 3);
    views->ChangeCamera();
    EXPECT_EQ(views->cameraChangeCount, 0) << "from 3 round to 0, past the views switched off";
    views->cameraChangeCount = 9;
    views->enabledCams = {false, false, true, false, false, false, false, false, false, false};
    // With 0 and 1 off the reset cannot stop at its usual 0, so it moves up to 2, the one view
    // left on.
    views->DefaultCamera();
    EXPECT_EQ(views->cameraChangeCount, 2) << "the first enabled view after 0";
    // Nothing to follow, nothing moves.
    chase->target = nullptr;
    views->ChangeCamera();
    EXPECT_EQ(views->cameraChangeCount, 2);
}

} // namespace
} // namespace furrow::testing
