/*
 * Remembers the tree that touches the trigger, updating both fields before HandStateChanged fires
 * so that listeners read the new state.
 */
#include "game/fields/HarvesterHand.h"

#include "engine/physics/Collider.h"

namespace furrow {

void HarvesterHand::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kTreeTag)) return;
    treeCaptured = true;
    tree = &other.gameObject();
    HandStateChanged.Invoke();
}

void HarvesterHand::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(kTreeTag)) return;
    treeCaptured = false;
    tree = nullptr;
    HandStateChanged.Invoke();
}

} // namespace furrow
