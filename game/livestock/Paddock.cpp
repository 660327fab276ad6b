/*
 * Keeps the paddock's hay and pig counts and breeds pigs from them. Bales that enter the trigger
 * raise the hay count, and a routine started in Start checks once per interval whether hay, feed,
 * water and pigs suffice for one birth. Counts and scene objects are separate: a pig is counted
 * even if none could be spawned.
 */
#include "game/livestock/Paddock.h"

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void Paddock::Awake() {
    pigsList.clear();
    waterTanks = gameObject().world().FindObjectOfType<WaterTanks>();
}

void Paddock::Start() { StartRoutine(Breeding()); }

void Paddock::SetHayCount(int value) {
    _hayCount = value;
    if (value > _haysMax) {
        _hayCount = _haysMax;
        if (GameManager* manager = GameManager::instance) manager->Popup(kTooMuchHay);
    } else {
        TaskController::CountItem(ItemType::TukToPaddock);
        // Two bales show the first 10 objects, indices 0 to 9, and hide the rest; a refused bale
        // leaves them unchanged.
        const int shown = value * kGrassPerBale;
        for (std::size_t i = 0; i < grass.size(); ++i)
            if (GameObject* g = grass[i]) g->SetActive(static_cast<int>(i) < shown);
    }
    if (indicator && _haysMax > 0) indicator->text = std::to_string(100 / _haysMax * _hayCount) + "%";
}

GameObject* Paddock::SpawnPig() {
    if (!pig || !spawnPoints || spawnPoints->childCount() == 0) return nullptr;
    // The upper bound is exclusive, so the index fits; the check above rules out an empty range.
    Transform* at = spawnPoints->GetChild(Random::Range(0, spawnPoints->childCount()));
    return &gameObject().world().Instantiate(*pig, at->position(), Quaternion::identity());
}

void Paddock::AddPig() {
    GameObject* made = SpawnPig();
    if (made && PlayerData::instance) PlayerData::instance->pigs.emplace_back(made);
    ++_pigsCount;
}

// A bale dropped in is eaten up, also when the paddock has hay enough.
void Paddock::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kHayTag)) return;
    GameObject& bale = other.gameObject();
    SetHayCount(_hayCount + 1);
    // The profile's entry goes before the bale is destroyed, so the list keeps no reference to it.
    if (PlayerData* profile = PlayerData::instance)
        std::erase_if(profile->hay, [&](const Ref<GameObject>& o) { return o.get() == &bale; });
    gameObject().world().Destroy(&bale);
}

bool Paddock::CanBreed() const {
    const CowFeeder* feeder = feeders.empty() ? nullptr : feeders.front().get();
    const WaterTanks* tanks = waterTanks.get();
    return feeder && tanks && feeder->FillingLevel() >= kBirthCost && tanks->FillingLevel() >= kBirthCost &&
           _hayCount >= kBreedingHay && _pigsCount >= kBreedingPigs;
}

// Call only after CanBreed has returned true: waterTanks is used here without a null check.
void Paddock::Breed() {
    AddPig();
    for (CowFeeder* feeder : feeders)
        if (feeder) feeder->SetFillingLevel(feeder->FillingLevel() - kBirthCost);
    waterTanks->SetFillingLevel(waterTanks->FillingLevel() - kBirthCost);
    SetHayCount(_hayCount - 1);
}

Routine Paddock::Breeding() {
    while (true) {
        // With 5 bales, births happen at 5, 4 and 3 and then stop at 2, provided feed and water
        // last.
        if (CanBreed()) Breed();
        co_await WaitSeconds{kBreedEvery};
    }
}

} // namespace furrow
