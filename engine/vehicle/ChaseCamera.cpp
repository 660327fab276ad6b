/*
 * Keeps a camera behind its target, run by the physics world's posesWritten event so that it
 * follows the pose drawn this frame; OnEnable subscribes and asks for a cut, OnDisable
 * unsubscribes.
 */
#include "engine/vehicle/ChaseCamera.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace furrow {

void ChaseCamera::OnEnable() {
    snap_ = true;
    gameObject().world().Get<PhysicsWorld>().posesWritten.Add(this, &ChaseCamera::Follow);
}

void ChaseCamera::OnDisable() {
    gameObject().world().Get<PhysicsWorld>().posesWritten.Remove(this, &ChaseCamera::Follow);
}

void ChaseCamera::Follow() {
    const Transform* aim = target.get();
    if (!aim) return;
    bool cut = snap_ || aim != followed_;
    snap_ = false;
    followed_ = aim;

    Transform& self = transform();
    float dt = gameObject().world().deltaTime();
    float wantedYaw = aim->eulerAngles().y;
    float wantedHeight = aim->position().y + height;
    // Damping times dt is the share of the gap closed per call: rotationDamping 3 at 0.02 s closes
    // 6% of it.
    float yaw = cut ? wantedYaw : Mathf::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    float y = cut ? wantedHeight : Mathf::Lerp(self.position().y, wantedHeight, heightDamping * dt);
    Vector3 at = aim->position() - Quaternion::Euler(0, yaw, 0) * Vector3::forward() * distance;
    at.y = y;
    self.SetPosition(at);
    self.LookAt(aim->position() + Vector3::up() * heightOffset);
}

} // namespace furrow
