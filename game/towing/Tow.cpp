#include "game/towing/Tow.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/towing/CarEvacuation.h"

namespace furrow {

namespace {

// The car itself, whichever of its tagged colliders touches.
GameObject& CarOf(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    return body ? body->gameObject() : other.gameObject();
}

} // namespace

void Tow::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(CarEvacuation::kTag)) carToEvacuate = &CarOf(other);
}

void Tow::OnTriggerExit(Collider& other) {
    if (other.CompareTag(CarEvacuation::kTag)) carToEvacuate = nullptr;
}

} // namespace furrow
