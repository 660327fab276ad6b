#pragma once
#include "engine/core/World.h"
#include "game/profile/GameData.h"
#include "game/profile/GameRegime.h"
#include "game/profile/PlayerData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace furrow::testing {

// A fresh application for every test, with its own data folder, and the two
// scenes of the game built in code: "menu" holds the profile, "game" a small
// farm with three vehicles, two fields and the six farm objects.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Quits and starts the application again on the same data folder; the
    // preferences are read back from disk, as a new run would.
    void Restart();

    World& world() { return *world_; }
    // Loads the menu scene, whose profile loads itself when it is created.
    PlayerData& OpenMenu();
    // Saves the profile and loads the game scene in a mode, as the menu does,
    // then loads the profile as the in-game controller does at scene start;
    // the result of that load.
    bool OpenGame(GameRegime regime);
    PlayerData& profile() { return *PlayerData::instance; }

    std::filesystem::path SavePath() const { return data_ / "playerDatav0_2.dat"; }
    std::vector<std::uint8_t> SaveBytes() const;
    void WriteSave(const std::vector<std::uint8_t>& bytes) const;
    GameData ReadSave() const;
    // Names of the files in the data folder, sorted.
    std::vector<std::string> DataFiles() const;
    // Errors logged since the last call.
    std::vector<std::string> TakeErrors() const;

    // A copy of one of the game's templates ("Hay", "CutGrass", "FeedPackage")
    // placed on the farm and listed in the profile, as the game does.
    GameObject& AddFarmObject(const std::string& templateName, std::vector<Ref<GameObject>>& list,
                              Vector3 position, Quaternion rotation);

    // What the next game scene is built without: "CowFeeder", "Paddock",
    // "WaterPricep", "Pricep", "PigsPricep", "WaterTanks", "Vehicle3", "FogOfWar".
    std::set<std::string> leaveOut;

private:
    std::unique_ptr<World> NewWorld();
    bool BuildMenu(World& world, Scene& scene);
    bool BuildGame(World& world, Scene& scene);
    static void BuildTemplates(World& world);

    std::filesystem::path data_;
    std::unique_ptr<World> world_;
};

} // namespace furrow::testing
