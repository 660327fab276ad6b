/*
 * Connects the driver's input to a Bullet ray-cast vehicle built on the object's Rigidbody. Each
 * frame Update makes sure that the vehicle exists and may fill input, and LateUpdate poses the
 * wheel visuals. Each physics step of an awake chassis calls Drive through
 * VehicleBody::beforeStep, which turns input into engine force, brake and steering per wheel.
 * Drive measures the motion first, since direction changes, governor and steering limit depend on
 * the speed. Until EnsureBuilt succeeds, and again after Teardown, vehicle_ is null and the speed
 * and wheel queries return 0 or false.
 */
#include "engine/vehicle/VehicleController.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/VehicleBody.h"
#include "engine/vehicle/VehicleRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

constexpr float kGravity = 9.81f;
// Below this the vehicle reads as standing: the suspension never quite settles.
constexpr float kRestSpeed = 0.02f; // m/s
// Without throttle the brakes hold a vehicle slower than this, and the
// direction of travel changes only this slow.
constexpr float kHoldSpeed = 1.0f; // km/h
// The governor fades the drive out over the last share of the top speed.
constexpr float kGovernorBand = 0.05f;
// Tilt and the on-screen wheel give positions, not presses: follow faster.
constexpr float kAbsoluteSteerRate = 3;

} // namespace

// Defined here because the unique_ptr members need the complete VehicleBody and VehicleRaycaster
// to delete them.
VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

// Each of these hooks tries to build, and Update tries again, since the Rigidbody may be added
// later.
void VehicleController::Awake() { EnsureBuilt(); }
void VehicleController::OnEnable() { EnsureBuilt(); }
void VehicleController::Start() { EnsureBuilt(); }
// The vehicle stays built while disabled: Drive goes on with empty input, so it rolls or parks.
// Clearing input keeps an old throttle from acting on return.
void VehicleController::OnDisable() { input = {}; }
void VehicleController::OnDestroy() { Teardown(); }

void VehicleController::Rebuild() {
    Teardown();
    EnsureBuilt();
}

bool VehicleController::EnsureBuilt() {
    // Built on a body that still exists: only the wheel count can change.
    if (vehicle_ && body_ && built_.size() == wheels.size()) return true;
    Rigidbody* rb = GetComponent<Rigidbody>();
    Teardown();
    if (!rb || !gameObject().activeInHierarchy()) return false;

    rb->SetMass(mass);
    rb->SetCenterOfMass(centerOfMass);
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    // Standing on its springs the chassis keeps about g dt of speed between
    // steps; let it sleep anyway once it stands.
    float settle = 1.5f * kGravity * gameObject().world().fixedDeltaTime();
    // This is kinetic energy per unit of mass: with a 0.02 s step settle is 0.294 m/s, which gives
    // about 0.043.
    rb->SetSleepThreshold(0.5f * settle * settle);
    btRigidBody& chassis = rb->bulletBody();
    PhysicsWorld& physics = gameObject().world().Get<PhysicsWorld>();
    stepDt_ = gameObject().world().fixedDeltaTime();

    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionCompression = suspensionCompression;
    tuning.m_suspensionDamping = suspensionDamping;
    tuning.m_maxSuspensionTravelCm = suspensionTravel * 100;
    tuning.m_frictionSlip = grip;
    // Bullet's default clamp (6 kN) lets anything heavy sink onto its stops.
    tuning.m_maxSuspensionForce = mass * kGravity * 2;

    raycaster_ = std::make_unique<VehicleRaycaster>(physics.bullet(), chassis, physics.layerFilter());
    vehicle_ = std::make_unique<VehicleBody>(tuning, &chassis, raycaster_.get());
    // Right is x, up is y and forward is z; VehicleBody reads these back through getRightAxis and
    // getUpAxis.
    vehicle_->setCoordinateSystem(0, 1, 2);
    vehicle_->rollingResistance = rollingResistance;
    vehicle_->beforeStep = [this](float dt) { Drive(dt); };

    // Wheels are placed where they sit under load: the hard point is the
    // rest length minus the static sag above them.
    Transform& root = transform();
    float n = static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
    // Stiffness is per unit of mass, so the mass cancels: four wheels at 30 sag 9.81 / 120, about
    // 0.08 m, which puts the hard point about 0.27 m above the wheel's centre.
    float sag = std::min(kGravity / (suspensionStiffness * n), suspensionTravel);
    built_.clear();
    for (const WheelSettings& w : wheels) {
        Transform* at = w.transform.get();
        if (!at) Log::Warning("a wheel of \"" + gameObject().name() + "\" has no transform");
        // A wheel without a transform is still added, at the object's origin, so that one index
        // fits wheels, built_ and Bullet's list alike.
        Vector3 centre = at ? root.InverseTransformPoint(at->position()) : Vector3{};
        Vector3 hard = centre + Vector3::up() * (suspensionRestLength - sag);
        Transform* visual = w.visual ? w.visual.get() : at;
        Wheel b;
        b.hardPointLocal = hard;
        b.visualRest =
            visual ? Quaternion::Inverse(root.rotation()) * visual->rotation() : Quaternion::identity();
        built_.push_back(b);
        // Bullet places wheels from the centre of mass, while hardPointLocal stays in the object's
        // frame for LateUpdate.
        vehicle_->addWheel(ToBt(hard - centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           suspensionRestLength, w.radius, tuning, w.steer != 0);
        btWheelInfo& info = vehicle_->getWheelInfo(vehicle_->getNumWheels() - 1);
        info.m_rollInfluence = rollInfluence;
    }
    rb->AttachAction(vehicle_.get());
    body_.reset(rb);
    return true;
}

// Order matters: detach first, so that no physics step calls a deleted vehicle, then drop the
// vehicle before the raycaster it points to.
void VehicleController::Teardown() {
    if (vehicle_ && body_) body_->DetachAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    body_.reset();
    built_.clear();
    // Without this a rebuilt vehicle would read a jump from its old positions as travel.
    tracked_ = 0;
    travel_ = {};
}

void VehicleController::Update() {
    if (!EnsureBuilt()) return;
    if (readInput && canControl) ReadDevices();
    bool asked = input.throttle != 0 || input.brake != 0 || input.steer != 0 || input.handbrake;
    if (asked && canControl) body_->WakeUp();
}

void VehicleController::ReadDevices() {
    input.throttle = Mathf::Clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f);
    input.brake = Mathf::Clamp01(Input::GetAxis("Brake"));
    if (tiltSteering)
        input.steer = Mathf::Clamp(Input::acceleration().x * tiltSensitivity, -1.0f, 1.0f);
    else if (steeringWheelControl)
        input.steer = Mathf::Clamp(Input::GetAxis("SteeringWheel"), -1.0f, 1.0f);
    else
        input.steer = Mathf::Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    input.handbrake = Input::GetKey(Key::Space) || Input::GetAxis("Handbrake") > 0.5f;
}

bool VehicleController::hasEngine() const {
    return std::any_of(wheels.begin(), wheels.end(), [](const WheelSettings& w) { return w.drive; });
}

float VehicleController::speed() const {
    // Track does not run while the chassis sleeps, so travel_ would go on showing the last motion.
    if (!vehicle_ || !vehicle_->getRigidBody()->isActive()) return 0;
    float v = travel_.magnitude();
    return v < kRestSpeed ? 0 : v * 3.6f;
}

float VehicleController::forwardSpeed() const {
    if (!vehicle_ || !vehicle_->getRigidBody()->isActive() || travel_.magnitude() < kRestSpeed) return 0;
    return Vector3::Dot(travel_,
                        FromBt(vehicle_->getRigidBody()->getWorldTransform().getBasis().getColumn(2))) *
           3.6f;
}

void VehicleController::Track(const btRigidBody& chassis, float dt) {
    // positions_[0] is the newest.
    std::copy_backward(positions_.begin(), positions_.end() - 1, positions_.end());
    positions_[0] = chassis.getCenterOfMassPosition();
    tracked_ = std::min(tracked_ + 1, kTrackSteps + 1);
    // The first call after a build has one position and so no velocity. From the sixth on the span
    // is 5, a mean over 0.1 s at 0.02 s steps.
    int span = tracked_ - 1;
    travel_ = span > 0 && dt > 0
                  ? FromBt((positions_[0] - positions_[static_cast<std::size_t>(span)]) / (span * dt))
                  : Vector3{};
}

float VehicleController::steerLimit() const { return SteerLimitAt(forwardSpeed()); }

float VehicleController::SteerLimitAt(float kmh) const {
    // At half the top speed the default limit is halfway between 35 and 12, so 23.5 degrees.
    float t = topSpeed > 0 ? std::fabs(kmh) / topSpeed : 0;
    return Mathf::Lerp(maxSteerAngle, highSpeedSteerAngle, t);
}

float VehicleController::WheelRpm(int wheel) const {
    if (!vehicle_ || wheel < 0 || wheel >= vehicle_->getNumWheels()) return 0;
    // Bullet keeps the last step's turn in radians: 0.2 rad in 0.02 s is 10 rad/s, about 95 rpm.
    return vehicle_->getWheelInfo(wheel).m_deltaRotation / stepDt_ * 60 / (2 * Mathf::PI);
}

bool VehicleController::WheelGrounded(int wheel) const {
    if (!vehicle_ || wheel < 0 || wheel >= vehicle_->getNumWheels()) return false;
    return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

void VehicleController::Drive(float dt) {
    VehicleBody& v = *vehicle_;
    int n = std::min(v.getNumWheels(), static_cast<int>(wheels.size()));
    stepDt_ = dt;
    bool control = canControl && isActiveAndEnabled();
    VehicleInput in = control ? input : VehicleInput{};
    Track(*v.getRigidBody(), dt);
    float kmh = forwardSpeed();
    bool engine = hasEngine();
    bool running = engine && engineRunning_;

    // Pulling the other way brakes first; the gear changes near standstill.
    float throttle = Mathf::Clamp(in.throttle, -1.0f, 1.0f);
    float brake = Mathf::Clamp01(in.brake);
    bool& reverse = drivetrain_.reverse;
    // Throttle -0.5 at 10 km/h becomes brake 0.5 without drive; at 1 km/h or less reverse goes in
    // and the same throttle drives backwards.
    if (throttle < 0 && !reverse) {
        if (kmh > kHoldSpeed) {
            brake = std::max(brake, -throttle);
            throttle = 0;
        } else {
            reverse = true;
        }
    } else if (throttle > 0 && reverse) {
        if (kmh < -kHoldSpeed) {
            brake = std::max(brake, throttle);
            throttle = 0;
        } else {
            reverse = false;
        }
    }
    float drive = running ? std::fabs(throttle) : 0;

    float wheelRpm = 0;
    int driven = 0;
    for (int i = 0; i < n; ++i)
        if (wheels[static_cast<std::size_t>(i)].drive) wheelRpm += WheelRpm(i), ++driven;
    drivetrain_.Update(driven ? wheelRpm / static_cast<float>(driven) : 0, running, dt);

    float limit = reverse ? reverseTopSpeed : topSpeed;
    // With a limit of 40 the band is 2 km/h: full drive up to 38, half at 39, none from 40 on.
    float governor = Mathf::Clamp01((limit - std::fabs(kmh)) / (kGovernorBand * limit));
    float axle = drivetrain_.AxleTorque() * drive * governor * (reverse ? -1.0f : 1.0f);

    bool standing = std::fabs(kmh) < kHoldSpeed && drive == 0;
    // Without control it parks at any speed, so a moving vehicle brakes to a stop; with control it
    // must be slow and without drive. Holding works only on braked wheels, which is why the loop
    // below also raises their brake when parked.
    bool parked = engine && !towCoupled && (!control || standing);
    v.holding = parked;
    int handbraked = static_cast<int>(
        std::count_if(wheels.begin(), wheels.end(), [](const WheelSettings& w) { return w.handbrake; }));

    float target = Mathf::Clamp(in.steer, -1.0f, 1.0f) * SteerLimitAt(kmh);
    float rate = steerSpeed * dt * (tiltSteering || steeringWheelControl ? kAbsoluteSteerRate : 1);
    // At 90 degrees per second and a 0.02 s step the angle moves at most 1.8 degrees, or 5.4 from
    // tilt or the on-screen wheel.
    steerAngle_ = Mathf::MoveTowards(steerAngle_, target, rate);

    for (int i = 0; i < n; ++i) {
        const WheelSettings& w = wheels[static_cast<std::size_t>(i)];
        // The torque is split evenly and divided by the radius: 7000 N m over two wheels of 0.5 m
        // gives 7000 N at each. The count covered the same wheels, so driven is at least 1 here.
        float force = w.drive ? axle / static_cast<float>(driven) / w.radius : 0;
        float b = brake * brakeForce / static_cast<float>(n);
        if (parked) b = std::max(b, brakeForce / static_cast<float>(n));
        // The strongest of foot brake, parking brake and handbrake counts; they do not add up.
        if (in.handbrake && w.handbrake) b = std::max(b, handbrakeForce / static_cast<float>(handbraked));
        v.applyEngineForce(force, i);
        v.setBrake(b * dt, i); // Bullet's brake is the most impulse per step
        v.setSteeringValue(steerAngle_ * w.steer * Mathf::Deg2Rad, i);
    }
}

void VehicleController::LateUpdate() {
    // Asleep, nothing about the wheels changes.
    if (!vehicle_ || !vehicle_->getRigidBody()->isActive()) return;
    Transform& root = transform();
    int n = std::min(vehicle_->getNumWheels(), static_cast<int>(wheels.size()));
    for (int i = 0; i < n; ++i) {
        const WheelSettings& w = wheels[static_cast<std::size_t>(i)];
        Transform* visual = w.visual ? w.visual.get() : w.transform.get();
        if (!visual) continue;
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        const Wheel& b = built_[static_cast<std::size_t>(i)];
        // With four default wheels at rest the length is about 0.27 m, the same as the hard
        // point's height above the centre, so the wheel returns to where it was placed.
        Vector3 centre = b.hardPointLocal + Vector3::down() * info.m_raycastInfo.m_suspensionLength;
        // The right-hand rotation applies first: the visual's own rest pose, then the spin about
        // the axle, then the steering, which swings the spinning axle round with it.
        Quaternion turn = Quaternion::AngleAxis(info.m_rotation * Mathf::Rad2Deg, Vector3::right());
        if (info.m_steering != 0)
            turn = Quaternion::AngleAxis(info.m_steering * Mathf::Rad2Deg, Vector3::up()) * turn;
        // Relative to the vehicle, so that the wheels ride along when the
        // body's drawn pose is interpolated afterwards.
        if (visual->parent() == &root) {
            visual->SetLocalPosition(centre);
            visual->SetLocalRotation(turn * b.visualRest);
        } else {
            visual->SetPositionAndRotation(root.TransformPoint(centre),
                                           root.rotation() * turn * b.visualRest);
        }
    }
}

} // namespace furrow
