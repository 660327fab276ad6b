#pragma once
#include "engine/core/World.h"
#include "engine/services/AdSettings.h"
#include "game/gameflow/GameManager.h"
#include "game/profile/CarType.h"
#include "game/profile/GameRegime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace furrow::testing {

// A fresh application with its own data folder. The menu holds the profile
// and the ads manager; the game scene, built in code, has the in-game
// controller with a vehicle of each listed kind (each with a disabled
// vehicle controller and headlights, its view switched off as designers
// leave it), the ten panels, the on-screen buttons, the map marker, the
// light icons, a pool with the "Popup" kind and a mission controller.
class GameSceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125; // exact in binary: waits end on the frame they are due

    void SetUp() override;
    void TearDown() override;

    // Saves the mode as the menu does and loads the game scene, whose
    // controller runs its creation and its start.
    GameManager& OpenGame(GameRegime regime);
    void Run(double seconds);

    World& world() { return *world_; }
    GameManager& manager() { return *GameManager::instance; }
    CarView& Car(CarType type);
    GameObject& Object(const std::string& path);
    bool Active(const std::string& path);
    // Names of the panels that are switched on.
    std::vector<std::string> ShownPanels();
    // Lines logged since the last call, of any level.
    std::vector<std::string> TakeLog();
    bool Logged(const std::string& text);

    // What the next game scene is built with.
    std::vector<CarType> kinds{CarType::Traktor, CarType::Harvester, CarType::JCB};
    CarType missionCar = CarType::Traktor;
    bool missionStart = false; // the mission puts the vehicle at "Start"
    bool withBodies = false;   // vehicles on kinematic rigid bodies
    bool leftOn = false;       // vehicles shown with their controls on, as a careless scene might
    std::vector<std::string> panelsWithoutLabel; // panels built without "ContainerPercentage"
    AdSettings ads;
    // When set, the game scene is this scene file instead of the one built in code.
    std::string gameJson;

    static const std::vector<std::string> kPanels;

private:
    bool BuildMenu(World& w, Scene& scene);
    bool BuildGame(World& w, Scene& scene);

    TempFolder data_;
    std::unique_ptr<World> world_;
};

} // namespace furrow::testing
