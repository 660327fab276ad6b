/*
 * Builds a small farm yard from JSON text through the world's own scene loading and checks that
 * the objects in it work as one running simulation. The component types are registered before the
 * load, because the JSON refers to them by name. One world then goes through two phases: three
 * seconds without input in which the tractor settles on the hills, and eight seconds of full
 * throttle with slight steering. The position recorded between the phases is the reference for the
 * distance driven.
 */
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Terrain.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleTypes.h"
#include "engine/vehicle/VehicleController.h"

#include <gtest/gtest.h>

using namespace furrow;

namespace {

// A farm yard as a scene file spells it: gentle generated hills, a tractor
// with its wheels, a trailer on its hitch and a chase camera.
const char* kYard = R"({ "objects": [
  { "name": "Terrain", "position": [-100, 0, -100], "components": [
      { "type": "Terrain", "resolution": 65, "size": [200, 200], "heightScale": 2,
        "noise": { "seed": 4, "frequency": 0.01, "octaves": 2 } },
      { "type": "TerrainCollider" } ] },
  { "name": "PlayerTracktor", "position": [0, 3, 0], "components": [
      { "type": "Rigidbody" },
      { "type": "VehicleController", "readInput": false, "mass": 3500, "centerOfMass": [0, 0.8, -0.2],
        "maxTorque": 280, "gearRatios": [3.5, 2.2, 1.4, 1], "finalDrive": 14, "grip": 1.5,
        "wheels": [
          { "transform": "PlayerTracktor/WheelFL", "radius": 0.55, "steer": 1 },
          { "transform": "PlayerTracktor/WheelFR", "radius": 0.55, "steer": 1 },
          { "transform": "PlayerTracktor/WheelRL", "radius": 0.8, "drive": true, "handbrake": true },
          { "transform": "PlayerTracktor/WheelRR", "radius": 0.8, "drive": true, "handbrake": true } ] } ],
    "children": [
      { "name": "HeadTracktor", "position": [0, 1.25, 0.1],
        "components": [ { "type": "BoxCollider", "size": [1.6, 1, 3.6] } ] },
      { "name": "WheelFL", "position": [-0.85, 0.55, 1.3] },
      { "name": "WheelFR", "position": [0.85, 0.55, 1.3] },
      { "name": "WheelRL", "position": [-0.95, 0.8, -1.0] },
      { "name": "WheelRR", "position": [0.95, 0.8, -1.0] } ] },
  { "name": "Pricep", "position": [0, 3, -4.7], "components": [
      { "type": "Rigidbody" },
      { "type": "VehicleController", "readInput": false, "canControl": false, "mass": 1500,
        "centerOfMass": [0, 0.7, 0.2],
        "wheels": [ { "transform": "Pricep/WheelL", "radius": 0.5 }, { "transform": "Pricep/WheelR", "radius": 0.5 } ] },
      { "type": "ConfigurableJoint", "connectedBody": "PlayerTracktor", "anchor": [0, 0.6, 2.6],
        "xMotion": 0, "yMotion": 0, "zMotion": 0, "angularXMotion": 1, "angularYMotion": 1, "angularZMotion": 1,
        "lowAngularXLimit": { "limit": -25 }, "highAngularXLimit": { "limit": 25 },
        "angularYLimit": { "limit": 80 }, "angularZLimit": { "limit": 15 } } ],
    "children": [
      { "name": "Bed", "position": [0, 1, 0], "components": [ { "type": "BoxCollider", "size": [2, 0.8, 3.6] } ] },
      { "name": "WheelL", "position": [-1, 0.5, -0.3] },
      { "name": "WheelR", "position": [1, 0.5, -0.3] } ] },
  { "name": "DriveCamera", "components": [ { "type": "ChaseCamera", "target": "PlayerTracktor" } ] }
] })";

TEST(SceneData, AYardFromAFileDrivesWithItsTrailer) {
    RegisterPhysicsTypes();
    RegisterVehicleTypes();
    World w;
    w.SetSceneBuilder([](World& world, Scene& scene, std::string& error) {
        return SceneFile::BuildJson(world, scene, Json::parse(kYard), "yard", error);
    });
    std::string error;
    // An ASSERT, because the lines below call through the results of Find without a null check; a
    // failed load has to end the test here.
    ASSERT_TRUE(w.LoadSceneNow("yard", &error)) << error;

    auto* terrain = w.FindObjectOfType<Terrain>();
    ASSERT_TRUE(terrain);
    auto* tractor = w.Find("PlayerTracktor")->GetComponent<VehicleController>();
    auto* trailer = w.Find("Pricep")->GetComponent<VehicleController>();
    auto* hitch = w.Find("Pricep")->GetComponent<ConfigurableJoint>();
    ASSERT_TRUE(tractor && trailer && hitch);
    // The JSON gives the connected body as an object name. Comparing pointers shows that the name
    // was resolved to the Rigidbody of that very tractor.
    EXPECT_EQ(hitch->connectedBody(), w.Find("PlayerTracktor")->GetComponent<Rigidbody>());

    for (int i = 0; i < 150; ++i)
        w.Frame(0.02); // dropped onto the hills, it settles and holds
    Vector3 start = tractor->transform().position();
    // SampleHeight leaves out the terrain object's own y. It compares directly with a world
    // position here only because the terrain stands at y = 0. The tractor's origin is at ground
    // level: a front wheel sits 0.55 m above it and has a radius of 0.55 m.
    EXPECT_NEAR(start.y, terrain->SampleHeight(start), 0.15f);
    EXPECT_EQ(tractor->speed(), 0);

    for (int i = 0; i < 400; ++i) {
        // The JSON sets readInput to false, so the controller takes what is written here:
        // throttle, brake, steer, handbrake.
        tractor->input = {1, 0, 0.2f, false};
        w.Frame(0.02);
    }
    EXPECT_GT(tractor->speed(), 15);
    EXPECT_GT(Vector3::Distance(tractor->transform().position(), start), 30);
    // Eye and pin are the same hitch point seen from the two bodies, and the locked linear motions
    // must keep them together. The JSON gives only the trailer's side: an anchor 2.6 m ahead of a
    // trailer at z = -4.7 lies at z = -2.1 as seen from the tractor.
    Vector3 eye = trailer->transform().TransformPoint(hitch->anchor());
    Vector3 pin = tractor->transform().TransformPoint(hitch->connectedAnchor());
    EXPECT_LT(Vector3::Distance(eye, pin), 0.03f);
    Vector3 camera = w.Find("DriveCamera")->transform().position();
    // The JSON gives the camera no position. With the tractor more than 30 m from where it
    // settled, a distance below 12 m means that the camera came along.
    EXPECT_LT(Vector3::Distance(camera, tractor->transform().position()), 12);
}

} // namespace
