/*
 * Filters contacts down to hard knocks and raises an event for them, except during a timed block.
 */
#include "game/vehicle/CrashSensor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace furrow {

void CrashSensor::DamageBlocker() {
    block = true;
    // A renewed block gets its full time; the earlier timer would otherwise end it too soon.
    StopRoutine(unblock_);
    unblock_ = Invoke([this] { block = false; }, kBlockTime);
}

bool CrashSensor::HardKnock(const Collision& collision) {
    if (collision.contactCount() < 1 || collision.relativeVelocity.magnitude() < kHardHit) return false;
    return !collision.gameObject || collision.gameObject->name().find(kIgnored) == std::string::npos;
}

void CrashSensor::OnCollisionEnter(const Collision& collision) {
    if (!block && HardKnock(collision)) CollisionHappened.Invoke();
}

} // namespace furrow
