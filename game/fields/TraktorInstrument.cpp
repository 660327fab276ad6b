/*
 * Records the joint's anchor at Start and, whenever the implement is enabled, reports a mounted
 * tool to the fields controller by its type. The check runs one frame later.
 */
#include "game/fields/TraktorInstrument.h"

#include "engine/physics/ConfigurableJoint.h"
#include "game/fields/FieldsController.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void TraktorInstrument::Start() {
    if (auto* joint = GetComponent<ConfigurableJoint>())
        jointConnectedAnchorSettings = joint->connectedAnchor();
}

void TraktorInstrument::OnEnable() { StartRoutine(BecomeCurrentIfMounted()); }

Routine TraktorInstrument::BecomeCurrentIfMounted() {
    co_await NextFrame{};
    // An implement on a joint is towed, not mounted, so it does not make itself current here.
    if (GetComponent<ConfigurableJoint>()) co_return;
    GameManager* manager = GameManager::instance;
    Transform* vehicle = manager ? manager->playerTransform.get() : nullptr;
    if (!vehicle) co_return;
    if (!transform().IsChildOf(*vehicle)) co_return; // the vehicle itself too
    if (FieldsController* controller = FieldsController::Current()) controller->ChangeInstrument(type);
}

} // namespace furrow
