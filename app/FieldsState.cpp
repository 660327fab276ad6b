/*
 * Turns the fields and the player's profile into plain figures for scripts. The registered
 * callback picks the list of fields, describes each one cell by cell, and then reads the profile
 * for the load, the piles and the bales. The world and the profile are looked up again on each
 * call, so nothing is kept between calls.
 */
#include "app/FieldsState.h"

#include "app/runner/ScriptRunner.h"
#include "engine/core/World.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FieldsController.h"
#include "game/profile/PlayerData.h"

#include <cmath>

namespace furrow {

namespace {

nlohmann::json Describe(const Field& field) {
    // Indexed by the number of the cell's state, 0 to 3; the keys below name the states in the
    // same order.
    int counts[4] = {};
    for (const auto& row : field.fieldCells)
        for (const FieldCell* cell : row)
            if (cell) {
                // A negative state would turn into a huge size_t, so the one test guards both ends
                // of the array. A state of 4 or more is left out of the counts.
                const auto state = static_cast<std::size_t>(cell->cellInfo.state);
                if (state < std::size(counts)) ++counts[state];
            }
    // The column count is taken from the first row alone, and is 0 when there are no rows.
    return {{"name", field.gameObject().name()},
            {"rows", field.fieldCells.size()},
            {"columns", field.fieldCells.empty() ? 0 : field.fieldCells.front().size()},
            {"cells",
             {{"PlantGrow", counts[0]},
              {"ReadyToCutting", counts[1]},
              {"ReadyToTukMake", counts[2]},
              {"none", counts[3]}}},
            {"cutCells", field.CutCells()},
            {"tuks", field.Tuks()}};
}

// Rounds to two decimals: 1.237 becomes 123.7, then 124, then 1.24.
double Centimetres(float v) { return std::round(v * 100.0) / 100.0; }

// The farm objects of a profile list still in the scene.
std::vector<const GameObject*> Alive(const std::vector<Ref<GameObject>>& objects) {
    std::vector<const GameObject*> alive;
    for (const Ref<GameObject>& ref : objects)
        if (const GameObject* object = ref; object && !object->destroying()) alive.push_back(object);
    return alive;
}

} // namespace

void AddFieldsState(ScriptRunner& runner) {
    runner.AddStateProvider([](World& world, nlohmann::json& state) {
        std::vector<Field*> fields;
        // When there is a controller its list is used even if it is empty; the world is searched
        // for fields only without one.
        if (FieldsController* controller = world.FindObjectOfType<FieldsController>())
            for (const Ref<Field>& field : controller->farmFields) {
                if (field) fields.push_back(field);
            }
        else
            fields = world.FindObjectsOfType<Field>();
        nlohmann::json list = nlohmann::json::array();
        for (const Field* field : fields)
            list.push_back(Describe(*field));
        state["fields"] = std::move(list);
        PlayerData* profile = PlayerData::instance;
        const PlayerCar* combine = profile ? profile->GetCarOfType(CarType::Harvester) : nullptr;
        // Without a profile or a harvester this is null rather than 0, so an empty combine can be
        // told from a missing one. The piles below give 0 in that case, and the bales an empty
        // array.
        state["grain"] = combine ? nlohmann::json(combine->Capacity()) : nlohmann::json();
        state["piles"] = profile ? Alive(profile->cutGrass).size() : 0;
        nlohmann::json bales = nlohmann::json::array();
        if (profile)
            for (const GameObject* bale : Alive(profile->hay)) {
                // To the centimetre, as the places of the map are given.
                const Vector3 at = bale->transform().position();
                bales.push_back({Centimetres(at.x), Centimetres(at.y), Centimetres(at.z)});
            }
        state["bales"] = std::move(bales);
    });
}

} // namespace furrow
