/*
 * Counts the pigs in the world and, where there is a paddock, sets its own tallies beside a count
 * made from where the pigs stand.
 */
#include "app/LivestockState.h"

#include "app/runner/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/Pig.h"

namespace furrow {

void AddLivestockState(ScriptRunner& runner) {
    runner.AddStateProvider([](World& world, nlohmann::json& state) {
        const std::vector<Pig*> pigs = world.FindObjectsOfType<Pig>();
        state["pigs"] = pigs.size();
        const Paddock* paddock = world.FindObjectOfType<Paddock>();
        // Without a paddock its key is left out.
        if (!paddock) return;
        // The paddock's trigger spans the ground inside its fence.
        const Collider* fence = paddock->GetComponent<Collider>();
        // The tested point lies 0.5 above the pig's position, so a pig level with the bottom of
        // the bounds still counts. Without a collider this stays 0.
        int inside = 0;
        for (const Pig* pig : pigs)
            if (fence && fence->bounds().Contains(pig->transform().position() + Vector3{0, 0.5f, 0}))
                ++inside;
        state["paddock"] = {{"pigs", paddock->PigsCount()}, {"hay", paddock->HayCount()}, {"inside", inside}};
    });
}

} // namespace furrow
