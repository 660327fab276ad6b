#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/GameManager.h"
#include "game/profile/PlayerData.h"
#include "tests/support/FreshApplication.h"
#include "tests/support/VehicleRig.h"

#include <gtest/gtest.h>

#include <memory>

namespace furrow::testing {
namespace {

// The tank and the wear of the driven vehicle as the in-game controller runs
// them down, per second of game time, on a tractor driving over flat ground.
class FuelBurn : public ::testing::Test {
protected:
    void SetUp() override { FreshApplication(); }
    void TearDown() override {
        world_.reset();
        FreshApplication();
    }

    void Build() {
        world_ = std::make_unique<World>();
        MakeFlatGround(*world_);
        tractor = &MakeTractor(*world_, {0, 0, 0});
        GameManager& manager = world_->CreateObject("Canvas").AddComponent<GameManager>();
        manager.playerTransform = &tractor->transform();
        world_->Frame(0.02);
        PlayerData::MaxFuel = 100;
        PlayerData::MaxDurability = 100;
        PlayerData::SetFuel(100);
        PlayerData::SetDurability(100);
        Hold(*world_, *tractor, {}, 1); // settles on its wheels
    }

    std::unique_ptr<World> world_;
    VehicleController* tractor = nullptr;
};

TEST_F(FuelBurn, OnlyAMovingVehicleWithItsEngineRunningBurnsFuelAndWears) {
    struct Case {
        const char* name;
        float throttle;  // held while measured
        bool engineOn;   // while measured
        bool moving;     // faster than the controller's threshold throughout
        float seconds;   // measured
        double fuelRate; // per second
        double wearRate; // per second
    } cases[] = {
        {"driving", 1, true, true, 10, 0.002, 0.0001},
        {"standing with the engine running", 0, true, false, 10, 0, 0},
        {"rolling with the engine off", 0, false, true, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        if (c.moving) Hold(*world_, *tractor, {.throttle = 1}, 3); // up to speed first
        if (!c.engineOn) tractor->StopEngine();
        const float fuel = PlayerData::Fuel(), wear = PlayerData::Durability();
        VehicleInput held;
        held.throttle = c.throttle;
        Hold(*world_, *tractor, held, c.seconds);
        EXPECT_EQ(tractor->speed() > GameManager::kMovingSpeed, c.moving) << tractor->speed() << " km/h";
        // The controller takes its step once a second, so a window holds
        // one step more or less than its length in seconds; the values are
        // single precision near 100, a few millionths off per step.
        constexpr double kRounding = 5e-5;
        const double fuelBurnt = fuel - PlayerData::Fuel(), worn = wear - PlayerData::Durability();
        EXPECT_GE(fuelBurnt, c.fuelRate * (c.seconds - 1) - kRounding);
        EXPECT_LE(fuelBurnt, c.fuelRate * (c.seconds + 1) + kRounding);
        EXPECT_GE(worn, c.wearRate * (c.seconds - 1) - kRounding);
        EXPECT_LE(worn, c.wearRate * (c.seconds + 1) + kRounding);
        world_.reset();
        FreshApplication();
    }
}

} // namespace
} // namespace furrow::testing
