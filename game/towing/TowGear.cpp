/*
 * Puts the driven vehicle's drivetrain into forward or reverse and keeps the scrollbar in step.
 * Start and each CarChanged event run SetUpGear, which takes the current vehicle and presses the
 * button once; Switch then flips the bar's value and ChangeGear writes the gearbox.
 */
#include "game/towing/TowGear.h"

#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/GameManager.h"

#include <cmath>

namespace furrow {

void TowGear::Start() {
    SetUpGear();
    if (GameManager* manager = GameManager::instance) {
        manager->CarChanged.Add(this, &TowGear::SetUpGear);
        subscribed_ = true;
    }
}

void TowGear::OnDestroy() {
    if (subscribed_ && GameManager::instance)
        GameManager::instance->CarChanged.Remove(this, &TowGear::SetUpGear);
}

void TowGear::SetUpGear() {
    GameManager* manager = GameManager::instance;
    vehicleController = manager ? manager->playerVehicleController.get() : nullptr;
    if (!gearBoxButton) return;
    // Setup repeats with each car change; a listener left over would flip the gear twice per
    // press.
    gearBoxButton->RemoveAllListeners();
    gearBoxButton->AddListener(this, &TowGear::Switch);
    // Set to reverse because the press below flips it to forward.
    if (gearBoxScrollbar) gearBoxScrollbar->SetValue(1);
    gearBoxButton->Invoke();
}

void TowGear::Switch() {
    if (!vehicleController || vehicleController->currentGear() > 1) return;
    const float value = gearBoxScrollbar && gearBoxScrollbar->value() > 0.5f ? 0.0f : 1.0f;
    ChangeGear(value);
}

void TowGear::ChangeGear(float value) {
    // Rounding decides: 0.4 is forward, 0.5 is reverse.
    const bool reverse = std::lround(value) != 0;
    if (gearBoxScrollbar) gearBoxScrollbar->SetValue(reverse ? 1.0f : 0.0f);
    if (!vehicleController) return;
    Drivetrain& gearbox = vehicleController->drivetrain();
    gearbox.changingGear = false;
    gearbox.automaticGearbox = !reverse;
    gearbox.reverse = reverse;
    if (reverse) gearbox.currentGear = 1;
}

} // namespace furrow
