#include "engine/core/LayerMask.h"
#include "game/traffic/MonoPull.h"
#include "tests/traffic/TrafficFixture.h"

#include <algorithm>

namespace furrow::testing {
namespace {

constexpr int kRoadLayer = 17;

// Flat road ground 400 m across on its own layer, a grid of waypoints over
// it 40 m apart, a pool of six cars and the player at the middle.
class BotControllerTest : public TrafficFixture {
protected:
    void Build() {
        GameObject& ground = world_->CreateObject("Ground");
        ground.SetLayer(kRoadLayer);
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
        std::vector<std::vector<GameObject*>> grid;
        for (int i = 0; i < 9; ++i) {
            grid.emplace_back();
            for (int j = 0; j < 9; ++j)
                grid[i].push_back(&Node("N" + std::to_string(i) + "_" + std::to_string(j),
                                        {-160.0f + 40 * i, 0, -160.0f + 40 * j}));
        }
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j)
                Link(*grid[i][j], {grid[(i + 1) % 9][j], grid[i][(j + 1) % 9]});
        GameObject& poolObject = world_->CreateObject("Pull");
        pool_ = &poolObject.AddComponent<MonoPull>();
        GameObject& kind = world_->CreateObject("Car", &poolObject.transform());
        Car("Template", {0, 0, 0}, 0, 5, &kind.transform()).gameObject().SetActive(false);
        for (int i = 0; i < 6; ++i)
            Car("Car" + std::to_string(i), {0, 0, 0}, 0, 5, &kind.transform());
        pool_->Init();
        player_ = &world_->CreateObject("PlayerCar");
        bots_->min_spawn_radius = 30;
        bots_->max_spawn_radius = 150;
        bots_->destroy_radius_sqr = 200 * 200;
        bots_->max_objects = 4;
        bots_->respawn_cd = 1;
        bots_->layer_mask = LayerMask::Of(kRoadLayer);
        bots_->setOfBot = {BotSet{&ground, {"Car"}}};
        StartBots();
        bots_->player = &player_->transform();
    }
    int Lent() const {
        const auto& nodes = pool_->hash.at("Car");
        return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [](auto& n) { return n.active; }));
    }

    MonoPull* pool_ = nullptr;
    GameObject* player_ = nullptr;
};

TEST_F(BotControllerTest, SpawnsOneBotACycleOnAllowedGroundUpToItsMaximum) {
    Build();
    for (int cycle = 1; cycle <= 6; ++cycle) {
        bots_->SpawnCycleStep();
        EXPECT_EQ(bots_->SpawnedCount(), std::min(cycle, 4));
    }
    EXPECT_EQ(Lent(), 4);
    EXPECT_EQ(pool_->hash.at("Car").size(), 6u); // borrowed, none made
    for (CarAI* bot : bots_->GetSpawnedObjects()) {
        Vector3 p = bot->transform().position();
        float d = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_GT(d, 30 - 28.3f) << "on the lane next to a spot of the ring";
        EXPECT_TRUE(bot->gameObject().activeSelf());
        EXPECT_NE(bot->curNode.get(), nullptr);
    }
    // The cycle runs by itself on game time.
    bots_->Clear();
    EXPECT_EQ(Lent(), 0);
    Frames(160);
    EXPECT_GE(bots_->SpawnedCount(), 2);
}

TEST_F(BotControllerTest, ARingWithNoRoomSpawnsNothing) {
    Build();
    bots_->min_spawn_radius = 150;
    bool error = false;
    bots_->GetRndSpawnPosition(error);
    EXPECT_TRUE(error);
    for (int cycle = 0; cycle < 5; ++cycle)
        bots_->SpawnCycleStep();
    EXPECT_EQ(bots_->SpawnedCount(), 0);
    // Ground on no bot set's layer is not allowed either.
    bots_->min_spawn_radius = 30;
    bots_->setOfBot.front().objectWithAllowedLayer->SetLayer(3);
    bots_->Init();
    bots_->player = &player_->transform();
    bots_->SpawnCycleStep();
    EXPECT_EQ(bots_->SpawnedCount(), 0);
}

TEST_F(BotControllerTest, FarBotsGoBackTogetherExceptThoseKeptAndTheCycleRefills) {
    Build();
    for (int i = 0; i < 4; ++i)
        bots_->SpawnCycleStep();
    ASSERT_EQ(bots_->SpawnedCount(), 4);
    std::vector<CarAI*> out = bots_->GetSpawnedObjects();
    out[3]->dontDestroy = true;
    // Every bot is now far from the player; the kept one stays, the three others
    // go back in the same cycle, and one new bot comes out near the player.
    player_->transform().SetPosition({5000, 0, 5000});
    bots_->SpawnCycleStep();
    EXPECT_EQ(bots_->SpawnedCount(), 1);
    EXPECT_EQ(bots_->GetSpawnedObjects().front(), out[3]);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(out[i]->gameObject().activeSelf());
    player_->transform().SetPosition({0, 0, 0});
    bots_->SpawnCycleStep();
    EXPECT_EQ(bots_->SpawnedCount(), 2);
    EXPECT_EQ(pool_->hash.at("Car").size(), 6u);
    // The pool lends the returned bots again first; each keeps its one node.
    for (int i = 0; i < 4; ++i)
        bots_->SpawnCycleStep();
    EXPECT_EQ(bots_->all_inited_npc.size(), 4u);
    for (auto& node : bots_->all_inited_npc)
        EXPECT_TRUE(node->inited);
}

TEST_F(BotControllerTest, AtTheMaximumACycleOnlyRecyclesAndThenSpawnsOne) {
    Build();
    for (int i = 0; i < 4; ++i)
        bots_->SpawnCycleStep();
    std::vector<CarAI*> out = bots_->GetSpawnedObjects();
    ASSERT_EQ(out.size(), 4u);
    // Out of the way of any spot the next bot may take, still near the player.
    for (CarAI* bot : out) {
        bot->SetEnabled(false);
        bot->transform().SetPosition({0, 100, 0});
    }
    bots_->SpawnCycleStep();
    EXPECT_EQ(bots_->GetSpawnedObjects(), out);
    out[1]->transform().SetPosition({0, 0, 900});
    bots_->SpawnCycleStep();
    EXPECT_EQ(bots_->SpawnedCount(), 4);
    std::vector<CarAI*> now = bots_->GetSpawnedObjects();
    EXPECT_EQ(std::count(now.begin(), now.end(), out[1]), now.back() == out[1] ? 1 : 0);
}

TEST_F(BotControllerTest, BotsAreNotPlacedOnEachOther) {
    Build();
    bots_->max_objects = 6;
    for (int i = 0; i < 60; ++i)
        bots_->SpawnCycleStep();
    std::vector<CarAI*> out = bots_->GetSpawnedObjects();
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t j = i + 1; j < out.size(); ++j)
            EXPECT_GE(Vector3::Distance(out[i]->transform().position(), out[j]->transform().position()),
                      BotController::kClearanceRadius);
}

} // namespace
} // namespace furrow::testing
