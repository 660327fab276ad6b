/*
 * Moves pigs between the trailer and the scene's paddock by adjusting both counts, while the pig
 * objects are spawned or destroyed to match. The profile's pig list is optional in both
 * directions: without it the counts still change. Writes to the trailer's count go through
 * SetPigsCount, which keeps the full flag and the panel label current.
 */
#include "game/livestock/PigsPricep.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PopupInfo.h"
#include "game/livestock/Paddock.h"
#include "game/profile/PlayerData.h"

namespace furrow {

namespace {

void Show(const char* message) {
    if (GameManager* manager = GameManager::instance; manager && manager->popupInfo)
        manager->popupInfo->Show(message);
}

} // namespace

void PigsPricep::SetPigsCount(int value) {
    _pigsCount = value;
    full = value == pigsMax;
    // Multiplying first keeps the integer share: 3 of 4 gives 300 / 4 = 75%. Counts outside 1 to
    // pigsMax show 0%, and the range test also prevents a division by zero when pigsMax is 0.
    const bool counted = value >= 1 && value <= pigsMax;
    GameManager* manager = GameManager::instance;
    if (Text* label = manager ? manager->containerPigsPricepText.get() : nullptr)
        label->text = std::to_string(counted ? value * 100 / pigsMax : 0) + "%";
}

void PigsPricep::UnloadPigs() {
    if (_pigsCount <= 0) {
        Show("Trailer is empty");
        return;
    }
    auto* paddock = gameObject().world().FindObjectOfType<Paddock>();
    if (!paddock) {
        Log::Error("PigsPricep: no paddock to unload the pigs into");
        return;
    }
    PlayerData* profile = PlayerData::instance;
    for (int i = 0; i < _pigsCount; ++i) {
        if (GameObject* pig = paddock->SpawnPig(); pig && profile) profile->pigs.emplace_back(pig);
        paddock->SetPigsCount(paddock->PigsCount() + 1);
    }
    // Cleared only after the loop, which uses the count as its bound.
    SetPigsCount(0);
}

void PigsPricep::UploadPigs() {
    auto* paddock = gameObject().world().FindObjectOfType<Paddock>();
    if (!paddock) {
        Log::Error("PigsPricep: no paddock to load pigs from");
        return;
    }
    if (paddock->PigsCount() <= kPaddockKeeps) {
        Show("It should be at least 2 pigs in a pigsty");
        return;
    }
    if (_pigsCount == pigsMax) {
        Show("Trailer is full");
        return;
    }
    PlayerData* profile = PlayerData::instance;
    // With 5 pigs in the paddock and 2 of 4 places taken, two pigs board and three stay.
    while (paddock->PigsCount() > kPaddockKeeps && _pigsCount < pigsMax) {
        paddock->SetPigsCount(paddock->PigsCount() - 1);
        SetPigsCount(_pigsCount + 1);
        // The last pig of the farm's list goes on board.
        if (profile && !profile->pigs.empty()) {
            if (GameObject* pig = profile->pigs.back()) gameObject().world().Destroy(pig);
            // The entry is dropped even when its pig is already gone, so each pig loaded shortens
            // a non-empty list by one.
            profile->pigs.pop_back();
        }
    }
}

} // namespace furrow
