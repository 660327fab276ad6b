#include "app/ProfileState.h"

#include "app/runner/ScriptRunner.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void AddProfileState(ScriptRunner& runner) {
    runner.AddStateProvider([](World&, nlohmann::json& state) {
        state["gold"] = PlayerData::Gold();
        state["regime"] = PlayerData::GameRegime() == GameRegime::Free ? "Free" : "Missions";
        state["missionLevel"] = PlayerData::missionLevel;
        state["highestLevel"] = PlayerData::highestLevel;
        state["fuel"] = PlayerData::Fuel();
        state["durability"] = PlayerData::Durability();
    });
}

} // namespace furrow
