#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/Drivetrain.h"

#include <array>
#include <memory>
#include <vector>

namespace furrow {

class VehicleBody;
class VehicleRaycaster;

// What the driver asks for. Throttle below zero brakes while rolling
// forward, then drives backwards; steer is positive to the right.
struct VehicleInput {
    float throttle = 0; // -1..1
    float brake = 0;    // 0..1
    float steer = 0;    // -1..1
    bool handbrake = false;

    template <class V> void Fields(V& v) {
        v("throttle", throttle);
        v("brake", brake);
        v("steer", steer);
        v("handbrake", handbrake);
    }
};

struct WheelSettings {
    // Where the wheel's centre sits when the vehicle stands loaded on level
    // ground; a child of the vehicle.
    Ref<Transform> transform;
    // What spins and steers; the wheel's own transform when empty.
    Ref<Transform> visual;
    float radius = 0.5f;
    // 1 steers like a front wheel, -1 like a rear-steered one, 0 not at all.
    float steer = 0;
    bool drive = false;
    bool handbrake = false;

    template <class V> void Fields(V& v) {
        v("transform", transform);
        v("visual", visual);
        v("radius", radius);
        v("steer", steer);
        v("drive", drive);
        v("handbrake", handbrake);
    }
};

// A wheeled vehicle on the Rigidbody of its object: suspension and tyres of
// Bullet's ray-cast vehicle, an engine with gears, brakes and speed-limited
// steering. Without driven wheels (a trailer) it just rolls. Disabled or
// without canControl it takes no input; then a vehicle with an engine
// holds itself on its parking brake unless it is being towed.
class VehicleController : public Component {
public:
    VehicleController();
    ~VehicleController() override;

    // ---- driving
    VehicleInput input;
    // Read the keyboard, pad, tilt and on-screen controls into input each frame.
    bool readInput = true;
    bool canControl = true;

    bool engineRunning() const { return engineRunning_; }
    void StartEngine() { engineRunning_ = true; }
    void StopEngine() { engineRunning_ = false; }
    void ToggleEngine() { engineRunning_ = !engineRunning_; }

    // km/h over the ground, 0 at rest.
    float speed() const;
    // km/h along the vehicle's forward axis, negative backwards.
    float forwardSpeed() const;
    float engineRpm() const { return drivetrain_.rpm(); }
    // The steering angle allowed at the current speed, in degrees.
    float steerLimit() const;
    float steerAngle() const { return steerAngle_; }

    Drivetrain& drivetrain() { return drivetrain_; }
    int currentGear() const { return drivetrain_.currentGear; }
    void SetCurrentGear(int gear) { drivetrain_.currentGear = gear; }
    bool changingGear() const { return drivetrain_.changingGear; }
    bool reverse() const { return drivetrain_.reverse; }

    // ---- wheels
    int wheelCount() const { return static_cast<int>(wheels.size()); }
    float WheelRpm(int wheel) const;
    bool WheelGrounded(int wheel) const;

    // ---- switches the game reads and sets
    bool steeringWheelControl = false; // steer from the on-screen wheel
    bool tiltSteering = false;         // steer by tilting the phone
    bool towSwitch = false;
    bool towCoupled = false; // being towed: no parking brake

    // ---- the vehicle's make
    float mass = 3000;
    Vector3 centerOfMass{0, 0.4f, 0};
    float topSpeed = 40;        // km/h
    float reverseTopSpeed = 12; // km/h
    float brakeForce = 30000;   // N over all wheels
    float handbrakeForce = 30000;
    float maxSteerAngle = 35;       // degrees, at rest
    float highSpeedSteerAngle = 12; // degrees, at top speed
    float steerSpeed = 90;          // degrees per second
    float grip = 2.0f;              // tyre friction against the load
    float rollingResistance = 0.03f;
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 30; // per unit of vehicle mass
    float suspensionDamping = 3.0f;
    float suspensionCompression = 4.5f;
    float suspensionTravel = 0.25f;
    float rollInfluence = 0.1f;
    float tiltSensitivity = 2; // steer per g of sideways tilt
    std::vector<WheelSettings> wheels;

    // Builds the wheels again after their settings or the make changed.
    void Rebuild();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    template <class V> void Fields(V& v) {
        v("canControl", canControl);
        v("readInput", readInput);
        v("input", input);
        v("engineRunning", engineRunning_);
        v("steeringWheelControl", steeringWheelControl);
        v("tiltSteering", tiltSteering);
        v("towSwitch", towSwitch);
        v("towCoupled", towCoupled);
        v("currentGear", drivetrain_.currentGear);
        v("automaticGearbox", drivetrain_.automaticGearbox);
        v("changingGear", drivetrain_.changingGear);
        v("reverse", drivetrain_.reverse);
        v("mass", mass);
        v("centerOfMass", centerOfMass);
        v("maxTorque", drivetrain_.maxTorque);
        v("idleRpm", drivetrain_.idleRpm);
        v("maxRpm", drivetrain_.maxRpm);
        v("torqueCurve", drivetrain_.torqueCurve);
        v("gearRatios", drivetrain_.gearRatios);
        v("reverseRatio", drivetrain_.reverseRatio);
        v("finalDrive", drivetrain_.finalDrive);
        v("shiftUpRpm", drivetrain_.shiftUpRpm);
        v("shiftDownRpm", drivetrain_.shiftDownRpm);
        v("shiftTime", drivetrain_.shiftTime);
        v("topSpeed", topSpeed);
        v("reverseTopSpeed", reverseTopSpeed);
        v("brakeForce", brakeForce);
        v("handbrakeForce", handbrakeForce);
        v("maxSteerAngle", maxSteerAngle);
        v("highSpeedSteerAngle", highSpeedSteerAngle);
        v("steerSpeed", steerSpeed);
        v("grip", grip);
        v("rollingResistance", rollingResistance);
        v("suspensionRestLength", suspensionRestLength);
        v("suspensionStiffness", suspensionStiffness);
        v("suspensionDamping", suspensionDamping);
        v("suspensionCompression", suspensionCompression);
        v("suspensionTravel", suspensionTravel);
        v("rollInfluence", rollInfluence);
        v("tiltSensitivity", tiltSensitivity);
        v("wheels", wheels);
    }
    template <class O> static void Operations(O& o) {
        o("StartEngine", &VehicleController::StartEngine);
        o("StopEngine", &VehicleController::StopEngine);
        o("ToggleEngine", &VehicleController::ToggleEngine);
        o("speed", &VehicleController::speed);
        o("forwardSpeed", &VehicleController::forwardSpeed);
        o("engineRpm", &VehicleController::engineRpm);
    }

private:
    struct Wheel {
        Vector3 hardPointLocal; // in the object's frame
        Quaternion visualRest;  // the visual's rotation relative to the object
    };
    // Builds the Bullet vehicle once the Rigidbody is there.
    bool EnsureBuilt();
    void Teardown();
    void ReadDevices();
    // Inside each physics step, before the wheels are solved.
    void Drive(float dt);
    bool hasEngine() const;
    float SteerLimitAt(float kmh) const;
    // Measures the last step's travel.
    void Track(const btRigidBody& chassis, float dt);

    Drivetrain drivetrain_;
    bool engineRunning_ = true;
    float steerAngle_ = 0;
    // The chassis' mean velocity over the last few steps, from where it went.
    // Its velocity is no good at rest: the wheels' push-back against the next
    // step's gravity is already in it, and the springs never quite settle.
    static constexpr int kTrackSteps = 5;
    std::array<btVector3, kTrackSteps + 1> positions_;
    int tracked_ = 0;
    Vector3 travel_;
    Ref<Rigidbody> body_;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<VehicleBody> vehicle_;
    std::vector<Wheel> built_;
    float stepDt_ = 0.02f;
};

} // namespace furrow
