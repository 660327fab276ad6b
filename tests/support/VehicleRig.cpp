/*
 * Builds a tractor, a combine and a trailer in a World from code, then couples and drives them for
 * tests. Each vehicle passes through the same steps: the root is created inactive with its mass,
 * gets a box body and controller settings, then its wheels, and is activated last. Hitch joins two
 * finished vehicles with a joint, and Hold feeds input to one of them while stepping the world.
 */
#include "tests/support/VehicleRig.h"

#include "tests/support/PhysicsScene.h"

namespace furrow::testing {

namespace {

// One wheel as listed by the vehicle builders. The position is local to the root, and steer is a
// factor: 1 on the tractor's front wheels, 0 on wheels that keep straight, -1 on the combine's
// rear wheels so that they turn the opposite way.
struct WheelSpot {
    const char* name;
    Vector3 at;
    float radius, steer;
    bool drive, handbrake;
};

// Returns the root still inactive, so each builder has to end with Finish. The mass given here
// goes to the Rigidbody, and the builders repeat the same number in vc.mass; change both together.
GameObject& Begin(World& w, const char* name, Vector3 position, float yaw, float bodyMass) {
    GameObject& go = w.CreateObject(name);
    go.SetActive(false); // fields first, then the creation hooks
    go.transform().SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    go.AddComponent<Rigidbody>().SetMass(bodyMass);
    return go;
}

// Wheels join vc.wheels in the order of the list. Each entry keeps a pointer to its wheel's
// transform, so the child object must outlive its use by the controller.
VehicleController& Finish(GameObject& go, std::initializer_list<WheelSpot> spots, VehicleController& vc) {
    for (const WheelSpot& s : spots) {
        GameObject& wheel = go.world().CreateObject(s.name, &go.transform());
        wheel.transform().SetLocalPosition(s.at);
        WheelSettings ws;
        ws.transform = &wheel.transform();
        ws.radius = s.radius;
        ws.steer = s.steer;
        ws.drive = s.drive;
        ws.handbrake = s.handbrake;
        vc.wheels.push_back(ws);
    }
    // Hold writes the input field itself, so the controller's own reading is switched off.
    vc.readInput = false;
    // Activation waits until the wheels and settings are in place, so the creation hooks see a
    // complete vehicle.
    go.SetActive(true);
    return vc;
}

// The center is relative to the root. For the tractor, height 1.0 around y = 1.25 spans 0.75 to
// 1.75 above the ground.
void Body(World& w, GameObject& root, Vector3 center, Vector3 size) {
    GameObject& body = w.CreateObject("Body", &root.transform());
    body.transform().SetLocalPosition(center);
    body.AddComponent<BoxCollider>().SetSize(size);
}

} // namespace

// Each wheel's height equals its radius, 0.55 in front and 0.8 behind, so the wheels touch the
// ground when the root is at ground level. Keep the two numbers equal when resizing a wheel.
VehicleController& MakeTractor(World& w, Vector3 position, float yaw) {
    GameObject& go = Begin(w, "Tractor", position, yaw, 3500);
    Body(w, go, {0, 1.25f, 0.1f}, {1.6f, 1.0f, 3.6f});
    auto& vc = go.AddComponent<VehicleController>();
    vc.mass = 3500;
    vc.centerOfMass = {0, 0.8f, -0.2f};
    vc.topSpeed = 40;
    vc.reverseTopSpeed = 12;
    vc.brakeForce = 17000;
    vc.handbrakeForce = 20000;
    vc.maxSteerAngle = 38;
    vc.highSpeedSteerAngle = 14;
    vc.steerSpeed = 90;
    vc.grip = 1.5f;
    Drivetrain& d = vc.drivetrain();
    d.maxTorque = 280;
    d.gearRatios = {3.5f, 2.2f, 1.4f, 1};
    d.reverseRatio = 3.5f;
    d.finalDrive = 14;
    return Finish(go,
                  {{"WheelFL", {-0.85f, 0.55f, 1.3f}, 0.55f, 1, false, false},
                   {"WheelFR", {0.85f, 0.55f, 1.3f}, 0.55f, 1, false, false},
                   {"WheelRL", {-0.95f, 0.8f, -1.0f}, 0.8f, 0, true, true},
                   {"WheelRR", {0.95f, 0.8f, -1.0f}, 0.8f, 0, true, true}},
                  vc);
}

VehicleController& MakeCombine(World& w, Vector3 position, float yaw) {
    GameObject& go = Begin(w, "Combine", position, yaw, 9000);
    Body(w, go, {0, 2.2f, -0.5f}, {3.0f, 2.4f, 6.5f});
    auto& vc = go.AddComponent<VehicleController>();
    vc.mass = 9000;
    vc.centerOfMass = {0, 1.3f, 0.2f};
    vc.topSpeed = 25;
    vc.reverseTopSpeed = 8;
    vc.brakeForce = 40000;
    vc.handbrakeForce = 40000;
    vc.maxSteerAngle = 35;
    vc.highSpeedSteerAngle = 15;
    vc.steerSpeed = 60;
    vc.grip = 1.5f;
    vc.suspensionStiffness = 25;
    vc.suspensionTravel = 0.2f;
    Drivetrain& d = vc.drivetrain();
    d.maxTorque = 350;
    d.gearRatios = {3.0f, 1.8f, 1};
    d.reverseRatio = 3.0f;
    d.finalDrive = 27;
    // Driven front axle, steering rear axle.
    return Finish(go,
                  {{"WheelFL", {-1.4f, 0.9f, 1.2f}, 0.9f, 0, true, false},
                   {"WheelFR", {1.4f, 0.9f, 1.2f}, 0.9f, 0, true, false},
                   {"WheelRL", {-1.2f, 0.6f, -2.4f}, 0.6f, -1, false, true},
                   {"WheelRR", {1.2f, 0.6f, -2.4f}, 0.6f, -1, false, true}},
                  vc);
}

// No wheel steers, drives or takes the handbrake. The centre of mass lies at z = 0.2 and the axle
// at z = -0.3, so the weight sits half a metre ahead of the axle and presses the drawbar down.
VehicleController& MakeTrailer(World& w, Vector3 position, float yaw) {
    GameObject& go = Begin(w, "Trailer", position, yaw, 1500);
    Body(w, go, {0, 1.0f, 0}, {2.0f, 0.8f, 3.6f});
    auto& vc = go.AddComponent<VehicleController>();
    vc.mass = 1500;
    vc.centerOfMass = {0, 0.7f, 0.2f};
    vc.canControl = false;
    return Finish(go,
                  {{"WheelL", {-1.0f, 0.5f, -0.3f}, 0.5f, 0, false, false},
                   {"WheelR", {1.0f, 0.5f, -0.3f}, 0.5f, 0, false, false}},
                  vc);
}

// The joint is added to the trailer, so the anchor is in the trailer's space and the tractor is
// the connected body. Both need their Rigidbody already, which Begin adds.
ConfigurableJoint& Hitch(VehicleController& trailer, VehicleController& tractor) {
    using Motion = ConfigurableJointMotion;
    auto& j = trailer.gameObject().AddComponent<ConfigurableJoint>();
    j.SetAnchor({0, 0.6f, 2.6f});
    j.SetConnectedBody(tractor.GetComponent<Rigidbody>());
    // The hitch point may not shift along any axis; only the limited rotations below are left.
    j.xMotion = j.yMotion = j.zMotion = Motion::Locked;
    j.angularXMotion = Motion::Limited; // pitch over bumps
    j.lowAngularXLimit.limit = -25;
    j.highAngularXLimit.limit = 25;
    j.angularYMotion = Motion::Limited; // swing, short of jack-knifing
    j.angularYLimit.limit = 80;
    j.angularZMotion = Motion::Limited; // roll
    j.angularZLimit.limit = 15;
    return j;
}

// A box 1 high centred at y = -0.5 has its top at y = 0, the level the vehicle roots stand on.
GameObject& MakeFlatGround(World& w) { return MakeBox(w, "Ground", {0, -0.5f, 0}, {1000, 1, 1000}); }

void Hold(World& w, VehicleController& v, VehicleInput in, float seconds) {
    // The cast truncates, so adding 0.5 rounds to the nearest step: 0.5 s gives 25 steps, and a
    // time under 0.01 s gives none.
    int steps = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < steps; ++i) {
        // Set again before each frame, so a change made to the field during one step does not
        // carry into the next.
        v.input = in;
        w.Frame(0.02);
    }
}

} // namespace furrow::testing
