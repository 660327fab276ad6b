/*
 * Builds the game data that the save tests write, read back and compare. Small helpers supply
 * vehicles, trailers, grown fields and lists of lying objects, and two builders assemble them into
 * whole saves: a tiny fixed one and a large one resembling a farm in use. Each call returns a
 * fresh value with no shared state, so a test can change its copy freely. The values are computed
 * without randomness, so two calls give equal data.
 */
#pragma once
#include "game/profile/GameData.h"

#include <string>

namespace furrow::testing {

// The default vehicles and trailers of a new profile.
inline std::vector<PlayerCar> DefaultCars() {
    // Order matters: FreeRideSave changes entries by index and expects the tractor at 0 and the
    // harvester at 1. The last argument is the maximum load, so of these three just the harvester
    // can take one.
    return {
        PlayerCar(CarType::Traktor, 0, true, 100, 100, 0),
        PlayerCar(CarType::Harvester, 0, true, 100, 100, 1000),
        PlayerCar(CarType::JCB, 0, true, 100, 100, 0),
    };
}

inline std::vector<PlayerTrailer> DefaultTrailers() {
    // FreeRideSave loads the trailer at index 1, so the mixer has to stay second.
    return {
        PlayerTrailer(TraktorInstrumentType::PricepContainer, 0, true, 0, 1),
        PlayerTrailer(TraktorInstrumentType::Mixer, 0, true, 0, 100),
        PlayerTrailer(TraktorInstrumentType::WaterPricep, 0, true, 0, 100),
        PlayerTrailer(TraktorInstrumentType::TentPricep, 0, true, 0, 100),
    };
}

// A field whose cells run through every state and a spread of growth.
inline FieldInformation GrownField(std::string name, std::int32_t rows, std::int32_t columns) {
    FieldInformation field;
    field.fieldName = std::move(name);
    field.cells = FieldCellGrid(rows, columns);
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            FieldCellInformation& cell = field.cells->At(r, c);
            // The state follows the diagonal, so neighbours differ. A 2x3 grid already reaches all
            // four values, since r + c runs from 0 to 3.
            cell.state = static_cast<FieldState>((r + c) % 4);
            // The running cell index modulo 11 gives growth from 0.0 to 1.0 in steps of a tenth.
            // In a 2x3 grid the last cell has index 1 * 3 + 2 = 5 and so 0.5.
            cell.cellScaleY = static_cast<float>((r * columns + c) % 11) / 10.0f;
        }
    }
    // The counters are plain sample numbers, not tallies of the cell states above. A 2x3 field
    // gets 6 grown, 2 cut, 2 tuks, 4 for the tukemaker and 3 harvested by it.
    field.grownCells = rows * columns;
    field.cutCells = rows;
    field.tuks = 2;
    field.cellsForTukemaker = columns + 1;
    field.harvestedByTukemaker = 3;
    return field;
}

inline void AddObjects(std::optional<SaveList<Vector3Serializer>>& positions,
                       std::optional<SaveList<QuaternionSerializer>>& rotations, int count, float x) {
    // emplace discards a list that is already there, so a second call on the same pair replaces
    // the objects instead of adding to them. SaveAtTheCaps depends on this to land exactly on its
    // count.
    positions.emplace();
    rotations.emplace();
    for (int i = 0; i < count; ++i) {
        // Objects step one unit along x and 12.25 back along z: with x = 30, the one at i = 2 lies
        // at (32, 0.5, -24.5).
        positions->Add(Vector3Serializer(x + static_cast<float>(i), 0.5f, -12.25f * static_cast<float>(i)));
        rotations->Add(QuaternionSerializer(0, 0.7071068f, 0, 0.7071068f));
    }
}

// Small and fixed: the layout of this one is committed byte for byte.
inline GameData SmallSave() {
    GameData data;
    data.playerLevel = 1;
    data.highestLevel = 3;
    data.steeringType = 2;
    data.tutorialCompleted = 1;
    data.menuSteeringChoose = 1;
    data.feederFull = true;
    data.feederLevelFilling = 0.25f;
    data.feedersFillingLevel = 0.25f;
    data.paddockPigsCount = 4;
    data.waterTanksFillingLevel = 80;
    data.cars = std::vector<PlayerCar>{PlayerCar(CarType::Harvester, 0, true, 62.5f, 90, 1000)};
    data.cars->front().current = true;
    // Must stay within the maximum of 1000 given to the constructor above, because SetCapacity
    // ignores a larger load and the save would then hold 0.
    data.cars->front().SetCapacity(250);
    data.trailers = std::vector<PlayerTrailer>{PlayerTrailer(TraktorInstrumentType::Mixer, 0, true, 40, 100)};
    data.fields.emplace();
    data.fields->Add(GrownField("Field_1", 2, 3));
    data.carPositions = std::vector<Vector3Serializer>{Vector3Serializer(10, 0, -4)};
    data.carRotations = std::vector<QuaternionSerializer>{QuaternionSerializer(0, 0, 0, 1)};
    data.hayPositions.emplace();
    data.hayPositions->Add(Vector3Serializer(1, 2, 3));
    data.hayRotations.emplace();
    data.hayRotations->Add(QuaternionSerializer(0, 1, 0, 0));
    return data;
}

// A free ride well into the game: the default fleet, four grown fields of
// 20x20, bales, cut grass and feed packages lying about.
inline GameData FreeRideSave() {
    GameData data;
    data.playerLevel = 1;
    data.highestLevel = 12;
    data.steeringType = 1;
    data.tutorialCompleted = 1;
    data.tutorialCompletedLogging = 1;
    data.tutorialCompletedTow = 1;
    data.feederFull = false;
    data.feederLevelFilling = 0.6f;
    data.feederFilling = true;
    data.paddockPigsCount = 7;
    data.paddockHayCount = 3;
    data.feedersFillingLevel = 0.6f;
    data.waterPricepFilling = 35.5f;
    data.pricepFeedCount = 1;
    data.pricepPigsCount = 2;
    data.waterTanksFillingLevel = 64;
    data.cars = DefaultCars();
    (*data.cars)[1].current = true;
    (*data.cars)[1].tankVolume = 41.75f;
    (*data.cars)[1].durability = 87;
    (*data.cars)[1].SetCapacity(640);
    (*data.cars)[0].engineUpgrade = 4;
    data.trailers = DefaultTrailers();
    (*data.trailers)[1].capacity = 55;
    data.fields.emplace();
    for (int i = 1; i <= 4; ++i)
        data.fields->Add(GrownField("Field_" + std::to_string(i), 20, 20));
    data.carPositions.emplace();
    data.carRotations.emplace();
    // One position and one rotation for each car of DefaultCars, in the same order, at x = 100,
    // 108 and 116.
    for (int i = 0; i < 3; ++i) {
        data.carPositions->emplace_back(100.0f + 8.0f * static_cast<float>(i), 0.02f, 240.5f);
        data.carRotations->emplace_back(0, 0.3826834f, 0, 0.9238795f);
    }
    AddObjects(data.hayPositions, data.hayRotations, 5, 30);
    AddObjects(data.cutGrassPositions, data.cutGrassRotations, 12, -60);
    AddObjects(data.feedPositions, data.feedRotations, 2, 5);
    return data;
}

} // namespace furrow::testing
