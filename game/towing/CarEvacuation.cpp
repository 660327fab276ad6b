#include "game/towing/CarEvacuation.h"

#include "engine/data/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CrashSensor.h"

#include <string>

namespace furrow {

void CarEvacuation::Awake() { rb = GetComponent<Rigidbody>(); }

void CarEvacuation::ChangeState(EvacuationState newState) {
    Log::Info("CarNewState " + std::string(Name(newState)));
    state_ = newState;
    if (newState == EvacuationState::Decoupled) {
        // Put away, the car has no frame to wait in: it stands frozen when it is out again.
        if (!gameObject().activeInHierarchy()) {
            if (rb) rb->SetIsKinematic(true);
        } else {
            StartRoutine(Freeze());
        }
        if (halo) halo->SetActive(true);
    } else {
        if (rb) rb->SetIsKinematic(false);
        if (halo) halo->SetActive(false);
    }
}

Routine CarEvacuation::Freeze() {
    co_await WaitSeconds{kFreezeDelay};
    // Hitched again meanwhile, the car would be dragged as a wall: only a free one freezes.
    if (rb && state_ == EvacuationState::Decoupled) rb->SetIsKinematic(true);
}

void CarEvacuation::DamageBlocker() {
    block = true;
    StartRoutine(Unblock());
}

Routine CarEvacuation::Unblock() {
    co_await WaitSeconds{kBlockTime};
    block = false;
}

void CarEvacuation::OnCollisionEnter(const Collision& collision) {
    if (!block && CrashSensor::HardKnock(collision)) CollisionHappened.Invoke();
}

} // namespace furrow
