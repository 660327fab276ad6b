/*
 * Switches the renderers of the cars below this object on or off by their distance from the
 * player. Start gathers the cars once into lists that share an index, then a routine runs Optimize
 * at every interval. The player's transform is fetched again whenever the game manager reports a
 * changed car.
 */
#include "game/traffic/CarOptimizer.h"

#include "engine/render/Renderer.h"
#include "game/gameflow/GameManager.h"
#include "game/traffic/CarAI.h"

namespace furrow {

void CarOptimizer::Start() {
    FollowPlayer();
    if (GameManager* game = GameManager::instance.get())
        game->CarChanged.Add(this, &CarOptimizer::FollowPlayer);
    cars.clear();
    carTransforms.clear();
    carObjects.clear();
    renderers_.clear();
    for (CarAI* car : gameObject().GetComponentsInChildren<CarAI>(true)) {
        cars.push_back(car);
        carTransforms.push_back(&car->transform());
        carObjects.push_back(&car->gameObject());
        std::vector<Ref<Renderer>> parts;
        for (Renderer* r : car->gameObject().GetComponentsInChildren<Renderer>(true))
            parts.push_back(r);
        // Added even for a car without renderers, or the index shared with carObjects would slip.
        renderers_.push_back(std::move(parts));
    }
    StartRoutine(Optimizing());
}

void CarOptimizer::OnDestroy() {
    if (GameManager* game = GameManager::instance.get())
        game->CarChanged.Remove(this, &CarOptimizer::FollowPlayer);
}

void CarOptimizer::FollowPlayer() {
    if (GameManager* game = GameManager::instance.get()) player = game->playerTransform;
}

Routine CarOptimizer::Optimizing() {
    for (;;) {
        Optimize();
        co_await WaitSeconds{interval};
    }
}

void CarOptimizer::Optimize() {
    if (!player) return;
    const Vector3 from = player->position();
    // Squared lengths are compared to spare a root: 220 gives 48400, so a car 200 away (40000) is
    // drawn and one 230 away (52900) is not.
    const float limit = hideDistance * hideDistance;
    for (std::size_t i = 0; i < carObjects.size(); ++i) {
        if (!carObjects[i] || !carObjects[i]->activeSelf()) continue;
        const bool shown = (carTransforms[i]->position() - from).sqrMagnitude() <= limit;
        for (const Ref<Renderer>& r : renderers_[i])
            if (r) r->SetEnabled(shown);
    }
}

} // namespace furrow
