/*
 * Publishes the player's profile to scripts as top-level keys of the state. Money, progress, fuel,
 * wear and settings are read through static members, so they are written even without a PlayerData
 * instance. The lists of vehicles and trailers need that instance and come last.
 */
#include "app/ProfileState.h"

#include "app/runner/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "game/presentation/PlayerSettings.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void AddProfileState(ScriptRunner& runner) {
    runner.AddStateProvider([](World&, nlohmann::json& state) {
        state["gold"] = PlayerData::Gold();
        // Any regime other than Free is reported as Missions.
        state["regime"] = PlayerData::GameRegime() == GameRegime::Free ? "Free" : "Missions";
        state["missionLevel"] = PlayerData::missionLevel;
        state["highestLevel"] = PlayerData::highestLevel;
        state["fuel"] = PlayerData::Fuel();
        state["durability"] = PlayerData::Durability();
        // The settings panel's choices as stored, and the volume heard.
        state["settings"] = {{"steering", PlayerData::kSteeringType.Read()},
                             {"sound", PlayerSettings::kSound.Read()},
                             {"volume", PlayerSettings::kSoundVolume.Read()},
                             {"shadows", PlayerSettings::kShadows.Read()},
                             {"viewDistance", PlayerSettings::kViewDistance.Read()},
                             {"masterVolume", AudioSystem::masterVolume()}};
        // The garage's and the upgrades' records: "cars.1.bought", "cars.0.engineUpgrade".
        PlayerData* profile = PlayerData::instance;
        // Both arrays are made before the profile is tested, so without one a script finds empty
        // lists rather than missing keys.
        state["cars"] = nlohmann::json::array();
        state["trailers"] = nlohmann::json::array();
        if (!profile) return;
        // The index in the array is the place in playerCars, so a path such as cars.1.bought means
        // the second entry and depends on the order of that list. The type goes out as the enum's
        // number, while the car key of the game state gives a name.
        for (const PlayerCar& car : profile->playerCars)
            state["cars"].push_back({{"type", static_cast<int>(car.type)},
                                     {"bought", car.bought},
                                     {"current", car.current},
                                     {"price", car.price},
                                     {"engineUpgrade", car.engineUpgrade},
                                     {"brakeUpgrade", car.brakeUpgrade},
                                     {"steerUpgrade", car.steerUpgrade}});
        // Indexed by the order of playerTrailers in the same way.
        for (const PlayerTrailer& trailer : profile->playerTrailers)
            state["trailers"].push_back({{"type", static_cast<int>(trailer.type)},
                                         {"bought", trailer.bought},
                                         {"current", trailer.current},
                                         {"price", trailer.price}});
    });
}

} // namespace furrow
