#include "engine/vehicle/Autopilot.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

constexpr float kArriveRadius = 2.0f;    // m
constexpr float kStoppedSpeed = 0.5f;    // km/h
constexpr float kComfortDecel = 2.0f;    // m/s^2 planned for stopping
constexpr float kTurnSpeed = 8.0f;       // km/h when the point is well to the side
constexpr float kSharpTurn = 45.0f;      // degrees
constexpr float kThrottlePerKmh = 0.25f; // throttle per km/h too slow
constexpr float kBrakePerKmh = 0.1f;     // brake per km/h too fast, past a margin
constexpr float kOverspeedMargin = 2.0f; // km/h

} // namespace

bool DriveTowards(VehicleController& vehicle, Vector3 target, float speedKmh) {
    const Transform& t = vehicle.transform();
    Vector3 to = target - t.position();
    to.y = 0;
    float distance = to.magnitude();
    Vector3 forward = t.forward();
    forward.y = 0;
    forward = forward.normalized();
    float speed = vehicle.forwardSpeed();
    VehicleInput& in = vehicle.input;
    in.handbrake = false;

    if (distance < kArriveRadius) {
        in.throttle = 0;
        in.steer = 0;
        in.brake = 1;
        return std::fabs(speed) < kStoppedSpeed;
    }

    // Positive to the right: +Z turning towards +X.
    Vector3 dir = to / distance;
    float angle = std::atan2(Vector3::Cross(forward, dir).y, Vector3::Dot(forward, dir)) * Mathf::Rad2Deg;
    float limit = std::max(vehicle.steerLimit(), 1.0f);
    in.steer = Mathf::Clamp(angle / limit, -1.0f, 1.0f);

    float wanted = std::max(speedKmh, 0.0f);
    // Slow enough to stop at the point, and to make sharp turns.
    wanted = std::min(wanted, std::sqrt(2 * kComfortDecel * (distance - kArriveRadius * 0.5f)) * 3.6f);
    if (std::fabs(angle) > kSharpTurn) wanted = std::min(wanted, kTurnSpeed);

    float error = wanted - speed;
    in.throttle = Mathf::Clamp01(error * kThrottlePerKmh);
    in.brake = error < -kOverspeedMargin ? Mathf::Clamp01((-error - kOverspeedMargin) * kBrakePerKmh) : 0;
    return false;
}

} // namespace furrow
