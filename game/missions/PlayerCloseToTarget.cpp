/*
 * Switches only the renderer, so the object stays active and its trigger can still report the
 * player leaving. Without a renderer nothing happens.
 */
#include "game/missions/PlayerCloseToTarget.h"

#include "engine/physics/Collider.h"

namespace furrow {

void PlayerCloseToTarget::Start() { mesh = GetComponent<MeshRenderer>(); }

void PlayerCloseToTarget::OnTriggerEnter(Collider& other) { ShowMesh(other, false); }

void PlayerCloseToTarget::OnTriggerExit(Collider& other) { ShowMesh(other, true); }

void PlayerCloseToTarget::ShowMesh(Collider& other, bool shown) {
    if (mesh && other.CompareTag("Player")) mesh->SetEnabled(shown);
}

} // namespace furrow
