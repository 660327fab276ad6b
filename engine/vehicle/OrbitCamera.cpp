/*
 * Keeps a camera on a sphere round its target. Update turns drags into Orbit calls, which change
 * only the stored yaw and pitch; Follow places the camera from them once the physics world has
 * written its poses. Whichever of Orbit and Follow runs first takes the starting angles from the
 * camera's present place.
 */
#include "engine/vehicle/OrbitCamera.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace furrow {

void OrbitCamera::OnEnable() {
    gameObject().world().Get<PhysicsWorld>().posesWritten.Add(this, &OrbitCamera::Follow);
}

void OrbitCamera::OnDisable() {
    gameObject().world().Get<PhysicsWorld>().posesWritten.Remove(this, &OrbitCamera::Follow);
    // Otherwise the pointer's travel while disabled would count as one big drag on return.
    dragging_ = false;
}

void OrbitCamera::Orbit(float yawDegrees, float pitchDegrees) {
    if (!placed_) TakeCurrentView();
    yaw_ = std::fmod(yaw_ + yawDegrees, 360.0f);
    pitch_ = Mathf::Clamp(pitch_ + pitchDegrees, yMinLimit, yMaxLimit);
}

void OrbitCamera::TakeCurrentView() {
    // Looking from where it stands at the target, or along its own axis.
    Vector3 f = transform().forward();
    if (const Transform* aim = target.get()) {
        Vector3 to = aim->position() - transform().position();
        if (to.sqrMagnitude() > 1e-6f) f = to.normalized();
    }
    yaw_ = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    // Positive pitch looks down: a direction with y -0.5 gives 30 degrees. The inner clamp stops
    // rounding just past 1 from turning asin into NaN.
    pitch_ = Mathf::Clamp(std::asin(Mathf::Clamp(-f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, yMinLimit, yMaxLimit);
    placed_ = true;
}

void OrbitCamera::Update() {
    if (!readInput) return;
    // One finger, or the left mouse button, drags the view round.
    Vector2 delta;
    if (Input::touchCount() == 1) {
        delta = Input::GetTouch(0).deltaPosition;
        // A touch brings its own delta; a mouse drag after it must start from a fresh pointer
        // position.
        dragging_ = false;
    } else if (Input::GetMouseButton(0)) {
        Vector2 p = Input::mousePosition();
        if (dragging_) delta = p - lastPointer_;
        lastPointer_ = p;
        dragging_ = true;
    } else {
        dragging_ = false;
    }
    if (delta.x != 0 || delta.y != 0) Orbit(delta.x * xSpeed, -delta.y * ySpeed);
}

void OrbitCamera::Follow() {
    const Transform* aim = target.get();
    if (!aim) return;
    if (!placed_) TakeCurrentView();
    Quaternion view = Quaternion::Euler(pitch_, yaw_, 0);
    transform().SetPositionAndRotation(aim->position() - view * Vector3::forward() * distance, view);
}

} // namespace furrow
