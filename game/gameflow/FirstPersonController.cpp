/*
 * Turns and walks a character each frame from two input axes and lets it fall while nothing is
 * under it, with the fall speed carried from one frame to the next.
 */
#include "game/gameflow/FirstPersonController.h"

#include "engine/core/Time.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace furrow {

void FirstPersonController::Awake() {
    body_ = GetComponent<CharacterController>();
    if (!body_) Log::Warning("FirstPersonController: " + name() + " has no character controller");
}

void FirstPersonController::PlaceAt(Vector3 position, float yaw) {
    transform().SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    fallSpeed_ = 0;
}

void FirstPersonController::Update() {
    const float dt = Time::deltaTime();
    if (!body_ || dt <= 0) return;
    const float turn = Mathf::Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    const float walk = Mathf::Clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f);
    transform().Rotate(Vector3{0, 1, 0}, turn * turnSpeed * dt, Space::World);
    // Positive means downwards. In the air with gravity 9.81 and frames of 0.1 s it grows to
    // 0.981, then 1.962; touching the ground sets it back to 0.
    fallSpeed_ = body_->isGrounded() ? 0 : fallSpeed_ + gravity * dt;
    // A little down even when grounded, so that it follows the ground down a slope.
    const Vector3 motion =
        transform().forward() * (walk * walkSpeed * dt) + Vector3{0, -(fallSpeed_ + 1) * dt, 0};
    body_->Move(motion);
}

} // namespace furrow
