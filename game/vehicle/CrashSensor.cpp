#include "game/vehicle/CrashSensor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace furrow {

void CrashSensor::DamageBlocker() {
    block = true;
    StopRoutine(unblock_);
    unblock_ = Invoke([this] { block = false; }, kBlockTime);
}

void CrashSensor::OnCollisionEnter(const Collision& collision) {
    if (collision.contactCount() < 1 || block) return;
    if (collision.relativeVelocity.magnitude() < kHardHit) return;
    if (collision.gameObject && collision.gameObject->name().find(kIgnored) != std::string::npos) return;
    CollisionHappened.Invoke();
}

} // namespace furrow
