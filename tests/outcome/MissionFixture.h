#pragma once
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace furrow::testing {

// A bare world with a mission controller, its target arrow, a placeholder
// entry 0 and level 1 as the test sets it, and a vehicle body tagged "Player".
class MissionFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125; // exact in binary

    void SetUp() override;
    void TearDown() override;
    // A new world and controller, for the next case of a table.
    void Fresh();

    // Level 1 of mission mode with the tutorial done, so the text shows at once.
    Task& Level(ItemType kind, int quantity, int reward = 100);
    TaskController& Start(GameRegime regime = GameRegime::Missions);
    void Run(double seconds);
    BoxCollider& Collider(const std::string& tag);

    World& world() { return *world_; }

    std::unique_ptr<World> world_;
    TaskController* controller = nullptr;
    GameObject* arrow = nullptr;
    int completions = 0;
};

} // namespace furrow::testing
