/*
 * Caps the stored hay count, shows hay to match it and places new pigs. SpawnPig leaves PigsCount
 * alone, so its callers must update the count.
 */
#include "game/livestock/Paddock.h"

#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace furrow {

void Paddock::SetHayCount(int value) {
    _hayCount = value;
    if (value > _haysMax) {
        _hayCount = _haysMax;
        return;
    }
    // Two bales show the first 10 objects and hide the rest.
    int shown = value * kGrassPerBale;
    for (std::size_t i = 0; i < grass.size(); ++i)
        if (GameObject* g = grass[i]) g->SetActive(static_cast<int>(i) < shown);
}

GameObject* Paddock::SpawnPig() {
    if (!pig || !spawnPoints || spawnPoints->childCount() == 0) return nullptr;
    Transform* at = spawnPoints->GetChild(Random::Range(0, spawnPoints->childCount()));
    return &gameObject().world().Instantiate(*pig, at->position(), Quaternion::identity());
}

} // namespace furrow
