#pragma once
#include "game/profile/FieldInformation.h"
#include "game/profile/PlayerCar.h"
#include "game/profile/PlayerTrailer.h"
#include "game/profile/QuaternionSerializer.h"
#include "game/profile/SaveList.h"
#include "game/profile/Vector3Serializer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace furrow {

// The root record of the save file, field for field in the order the file
// stores them. An empty optional is an empty reference in the file. The
// fields the game never fills (missionLevel, seeds, kuhn..., milk...,
// fogOfWar) are kept so that a file reads back unchanged.
struct GameData {
    std::int32_t currentCar = 0; // always written as 0
    std::int32_t playerLevel = 0;
    std::int32_t missionLevel = 0;
    std::int32_t highestLevel = 0;
    std::int32_t steeringType = 0;
    std::int32_t tutorialCompleted = 0;
    std::int32_t tutorialCompletedLogging = 0; // the profile's timber tutorial flag
    std::int32_t tutorialCompletedTow = 0;
    std::int32_t menuSteeringChoose = 0;
    std::int32_t seeds = 0;
    std::int32_t maxSeeds = 0;
    std::int32_t fertilizer = 0;
    std::int32_t maxFertilizer = 0;
    std::int32_t kuhnState = 0;
    float kuhnLevelFilling = 0;
    std::int32_t kuhnFeedCount = 0;
    std::int32_t kuhnHayCount = 0;
    std::int32_t kuhnCount = 0;
    bool full = false;
    bool filling = false;
    bool feederFull = false;
    float feederLevelFilling = 0;
    bool feederFilling = false;
    bool milkStationFull = false;
    float milkStationLevelFilling = 0;
    bool milkStationFilling = false;
    bool milkTruckFull = false;
    float milkTruckLevelFilling = 0;
    std::int32_t paddockPigsCount = 0;
    std::int32_t paddockHayCount = 0;
    float feedersFillingLevel = 0;
    float waterPricepFilling = 0;
    std::int32_t pricepFeedCount = 0;
    std::int32_t pricepPigsCount = 0;
    float waterTanksFillingLevel = 0;
    std::optional<std::vector<PlayerCar>> cars;
    std::optional<std::vector<PlayerTrailer>> trailers;
    std::optional<SaveList<FieldInformation>> fields;
    std::optional<std::vector<Vector3Serializer>> carPositions;
    std::optional<std::vector<QuaternionSerializer>> carRotations;
    std::optional<SaveList<Vector3Serializer>> hayPositions;
    std::optional<SaveList<QuaternionSerializer>> hayRotations;
    std::optional<SaveList<Vector3Serializer>> cutGrassPositions;
    std::optional<SaveList<QuaternionSerializer>> cutGrassRotations;
    std::optional<SaveList<Vector3Serializer>> feedPositions;
    std::optional<SaveList<QuaternionSerializer>> feedRotations;
    std::optional<std::vector<std::uint8_t>> fogOfWar;

    bool operator==(const GameData&) const = default;
};

} // namespace furrow
