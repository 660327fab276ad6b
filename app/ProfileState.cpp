#include "app/ProfileState.h"

#include "app/runner/ScriptRunner.h"
#include "game/gameflow/PlayerData.h"

namespace furrow {

void AddProfileState(ScriptRunner& runner) {
    runner.AddStateProvider([](World&, nlohmann::json& state) {
        state["profile"] = {
            {"gold", PlayerData::Gold()},
            {"regime", PlayerData::GameRegime() == GameRegime::Free ? "Free" : "Missions"},
            {"missionLevel", PlayerData::missionLevel},
            {"highestLevel", PlayerData::highestLevel},
            {"fuel", PlayerData::Fuel()},
            {"durability", PlayerData::Durability()},
        };
    });
}

} // namespace furrow
