/*
 * Shows how full a trailer is and keeps that figure in the profile's record of its kind. The
 * component holds no load of its own: Start looks the record up, every read and write goes through
 * it, and each accepted or refused write ends in ShowLoad, which moves the surface.
 */
#include "game/cargo/CargoContainer.h"

#include "engine/data/Log.h"
#include "game/gameflow/GameManager.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void CargoContainer::Start() {
    _trailer = TrailerRecord::OfType(type);
    if (!_trailer.get())
        Log::Warning("CargoContainer of " + gameObject().name() + ": the profile has no " +
                     std::string(Name(type)) + " record");
    // A load kept from an earlier game shows from the start.
    ShowLoad();
}

int CargoContainer::ContainerCapacity() const {
    PlayerTrailer* trailer = _trailer.get();
    return trailer ? trailer->capacity : 0;
}

int CargoContainer::MaxCapacity() const {
    PlayerTrailer* trailer = _trailer.get();
    return trailer ? trailer->maxCapacity : 0;
}

void CargoContainer::SetContainerCapacity(int value) {
    PlayerTrailer* trailer = _trailer.get();
    if (!trailer) return;
    // A load equal to the maximum still fits: with a maximum of 100, 100 is stored, while 101
    // leaves the old load.
    if (trailer->maxCapacity < value) {
        if (GameManager* manager = GameManager::instance) manager->Popup(POPUP_FULL_TRAILER);
    } else {
        trailer->capacity = value;
    }
    ShowLoad();
}

void CargoContainer::ShowLoad() {
    if (!currentLevel) return;
    const int load = ContainerCapacity();
    const int max = MaxCapacity();
    currentLevel->gameObject().SetActive(load > kHiddenLoad);
    if (!lowerLevel || !upperLevel) return;
    const float low = lowerLevel->localPosition().y;
    const float high = upperLevel->localPosition().y;
    // An empty record maximum would put the surface nowhere: it rests at the bottom.
    Vector3 at = currentLevel->localPosition();
    // With levels at 0 and 2, a load of 25 out of 100 rests at 0 + 2 * 25 / 100 = 0.5.
    at.y = max > 0 ? low + (high - low) * static_cast<float>(load) / static_cast<float>(max) : low;
    currentLevel->SetLocalPosition(at);
}

} // namespace furrow
