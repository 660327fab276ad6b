/*
 * Counts down the allowed hits on listed mission levels and ends the game when they run out. Start
 * fills the count and, on a matching level, shows the panel and subscribes to the crash sensor and
 * to vehicle changes. A vehicle switch moves the subscription to the new sensor, while the count
 * carries over.
 */
#include "game/vehicle/DamageController.h"

#include "engine/data/Log.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void DamageController::Start() {
    if (!carEv) {
        GameManager* manager = GameManager::instance.get();
        CarView* car = manager ? manager->playerCar.get() : nullptr;
        if (car) carEv = car->GetComponentInChildren<CrashSensor>();
    }
    durability = collisionsCount;
    if (damageObj) damageObj->SetActive(false);
    for (int level : levels) {
        // The flag also keeps a level listed twice from being set up twice.
        if (level != PlayerData::missionLevel || damageActive) continue;
        if (damageObj) damageObj->SetActive(true);
        damageActive = true;
        ShowDurability();
        Listen(carEv);
        if (GameManager* manager = GameManager::instance.get())
            manager->CarChanged.Add(this, &DamageController::FollowDrivenVehicle);
    }
}

void DamageController::OnDestroy() {
    Listen(nullptr);
    if (GameManager* manager = GameManager::instance.get())
        manager->CarChanged.Remove(this, &DamageController::FollowDrivenVehicle);
}

void DamageController::Listen(CrashSensor* sensor) {
    // Removing first keeps a repeated call for the same sensor from counting each knock twice. A
    // null sensor just unsubscribes.
    if (carEv) carEv->CollisionHappened.Remove(this, &DamageController::HandleDamage);
    if (!sensor) return;
    carEv = sensor;
    sensor->CollisionHappened.Add(this, &DamageController::HandleDamage);
}

void DamageController::FollowDrivenVehicle() {
    GameManager* manager = GameManager::instance.get();
    CarView* car = manager ? manager->playerCar.get() : nullptr;
    // With no vehicle, or one without a sensor, the previous subscription stays.
    if (CrashSensor* sensor = car ? car->GetComponentInChildren<CrashSensor>() : nullptr) Listen(sensor);
}

void DamageController::HandleDamage() {
    GameManager* manager = GameManager::instance.get();
    if (manager) manager->Popup(kDamaged);
    --durability;
    ShowDurability();
    // With 3 allowed, the first two hits leave 2 and 1, and the third ends the level.
    if (durability > 0) return;
    // Lost once: later knocks of the wreck change nothing.
    if (carEv) carEv->CollisionHappened.Remove(this, &DamageController::HandleDamage);
    if (manager) manager->GameOver();
}

void DamageController::DamageBlocker() {
    if (!carEv) {
        Log::Warning("DamageController - DamageBlocker() - carEv == null");
        return;
    }
    carEv->DamageBlocker();
}

void DamageController::ShowDurability() {
    if (damageText) damageText->text = std::to_string(durability) + "/" + std::to_string(collisionsCount);
}

} // namespace furrow
