/*
 * Start subscribes ApplyAnimation to the fields controller's FieldChangedByVehicle and OnDestroy
 * removes that same subscription through the stored fields_. In between, each event picks a
 * machine by instrument type and fires the trigger on its animator.
 */
#include "game/vehicle/VehicleAnimations.h"

#include "engine/core/World.h"
#include "game/fields/FieldsController.h"
#include "game/fields/TraktorInstrument.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void VehicleAnimations::Start() {
    fields_ = gameObject().world().FindObjectOfType<FieldsController>();
    if (fields_) fields_->FieldChangedByVehicle.Add(this, &VehicleAnimations::ApplyAnimation);
}

void VehicleAnimations::OnDestroy() {
    if (fields_) fields_->FieldChangedByVehicle.Remove(this, &VehicleAnimations::ApplyAnimation);
}

void VehicleAnimations::ApplyAnimation(TraktorInstrumentType type) {
    GameObject* working = nullptr;
    if (type == TraktorInstrumentType::Harvester) {
        if (GameManager* manager = GameManager::instance.get(); manager && manager->playerTransform)
            working = &manager->playerTransform->gameObject();
    } else if (fields_ && fields_->currentInstrument) {
        working = &fields_->currentInstrument->gameObject();
    }
    // The event can arrive with no player transform or no current instrument; then _animator keeps
    // its previous value and nothing is triggered.
    if (!working) return;
    _animator = working->GetComponent<Animator>();
    if (_animator) _animator->SetTrigger(VEHICLE_WORKS_ANIM_NAME);
}

} // namespace furrow
