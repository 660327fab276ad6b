/*
 * Reports the map view and the fog to scripts. The two parts are independent, so either key can
 * appear without the other: the first needs a map view in the world, the second a fog map that is
 * initialised.
 */
#include "app/MapState.h"

#include "app/runner/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/fog/FogOfWar.h"
#include "game/fog/MapView.h"

#include <algorithm>

namespace furrow {

void AddMapState(ScriptRunner& runner) {
    runner.AddStateProvider([](World& world, nlohmann::json& state) {
        if (const MapView* map = world.FindObjectOfType<MapView>()) {
            // An empty reference among these three reads as false below.
            const Camera* camera = map->mapCamera;
            const Camera* main = map->mainCamera;
            const GameObject* panel = map->mapPanel;
            state["map"] = {{"open", map->isOpen()},
                            {"camera", camera && camera->enabled()},
                            {"mainCamera", main && main->enabled()},
                            {"panel", panel && panel->activeInHierarchy()}};
        }
        const FogOfWar* fog = FogOfWar::current();
        if (!fog || !fog->initialised()) return;
        const auto& values = fog->GetFogValues();
        nlohmann::json places = nlohmann::json::object();
        // Both groups write into one object, so a rescue point with the same name as a place
        // replaces its value.
        for (const char* group : {"World/Places", "World/RescuePoints"})
            if (GameObject* parent = world.Find(group))
                for (const Transform* place : parent->transform().children())
                    places[place->gameObject().name()] = fog->GetFogValue(place->position());
        // A cell counts as soon as its value drops below 255: cells of 255, 254 and 0 give 2
        // explored.
        state["fog"] = {
            {"explored", std::count_if(values.begin(), values.end(), [](auto v) { return v < 255; })},
            {"places", places}};
    });
}

} // namespace furrow
