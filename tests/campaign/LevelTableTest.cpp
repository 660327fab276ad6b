#include "tests/campaign/LevelTable.h"
#include "app/Modules.h"
#include "app/Session.h"
#include "engine/core/Assets.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/vehicle/VehicleController.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/MenuController.h"
#include "game/missions/Checkpoint.h"
#include "game/missions/FinishMission.h"
#include "game/missions/TaskController.h"
#include "game/missions/Timer.h"
#include "game/profile/PlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

namespace furrow::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Under a game second: the clock's first tick has not come, and every trigger
// the vehicle starts in has fired.
constexpr int kSettleFrames = 30;
// What a field gives: the harvest at 80 cuts of every hundred cells, a bale
// of five piles of cut grass, and only its first five bales count.
constexpr int kHarvestShare = 80;
constexpr int kPilesPerBale = 5;
constexpr int kCountedBales = 5;
// Long enough for cut wheat to ripen where it grows at all.
constexpr double kRipening = 12;

// Every level of the map plan's table set up as the menu and the game's own
// restart start it, in one application, and compared with its row.
class LevelTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Assets::SetRoot(std::string(FURROW_SOURCE_DIR) + "/assets");
        RegisterModules();
        data_ = std::filesystem::temp_directory_path() / ("furrow-campaign-" + std::to_string(getpid()));
        std::filesystem::remove_all(data_);
        Options options;
        options.dataDir = data_.string();
        session_ = std::make_unique<Session>(options);
    }
    static void TearDownTestSuite() {
        session_.reset();
        std::filesystem::remove_all(data_);
    }

    static World& world() { return session_->world(); }

    // The menu's level button for the first level played, the restart of the
    // running game scene after that.
    static GameManager& Open(int level) {
        if (GameManager* running = GameManager::instance; !running) {
            if (!world().LoadSceneNow("menu")) throw std::runtime_error("no menu scene");
            world().Frame(kFrame);
            auto* menu = world().FindObjectOfType<MenuController>();
            if (!menu) throw std::runtime_error("no menu controller");
            menu->SetGameRegimeMissions();
            menu->OnSceneChonsen("game");
            menu->LoadLevel(level);
            menu->StartGame();
        } else {
            PlayerData::missionLevel = level;
            running->Restart();
        }
        if (!world().sceneLoadPending()) throw std::runtime_error("nothing loads the game scene");
        while (world().sceneLoadPending())
            world().Frame(kFrame);
        if (!GameManager::instance || world().activeScene().name() != "game")
            throw std::runtime_error("the game scene did not load");
        for (int i = 0; i < kSettleFrames; ++i)
            world().Frame(kFrame);
        return *GameManager::instance;
    }

    static float Ground(float x, float z) {
        auto* terrain = world().FindObjectOfType<Terrain>();
        if (!terrain) throw std::runtime_error("no terrain");
        return terrain->transform().position().y + terrain->SampleHeight({x, 0, z});
    }

    static float Distance(Vector3 p, LevelRow::Point q) { return std::hypot(p.x - q.x, p.z - q.z); }

    static inline std::filesystem::path data_;
    static inline std::unique_ptr<Session> session_;
};

// A trigger the vehicle can drive into: over open map, its sphere round the
// vehicle's body on the ground, the vehicle's start clear of it.
void ExpectReachable(const char* what, Vector3 centre, float radius, float ground, const LevelRow& row) {
    SCOPED_TRACE(what);
    EXPECT_LT(std::max(std::abs(centre.x), std::abs(centre.z)), 240.0f);
    EXPECT_GE(centre.y, ground);
    EXPECT_LE(centre.y, ground + 2.5f);
    EXPECT_GE(radius, 5.0f);
    EXPECT_GT(std::hypot(centre.x - row.start.x, centre.z - row.start.z), radius + 5);
}

TEST_F(LevelTable, EveryLevelStartsAsItsRowSays) {
    const std::vector<LevelRow> rows = ReadLevelTable(Assets::Root() / "scenes" / "README.md");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(TaskController::kHighestLevel));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelRow& row = rows[i];
        SCOPED_TRACE("level " + std::to_string(row.level));
        ASSERT_EQ(row.level, static_cast<int>(i) + 1);

        GameManager& game = Open(row.level);
        TaskController& missions = *game.taskController;
        ASSERT_EQ(missions.tasks.size(), rows.size() + 1);

        // The mission record.
        const Task& task = missions.currentTask;
        EXPECT_EQ(Name(task.actionRequired), row.kind);
        EXPECT_EQ(Name(task.carType), row.vehicle);
        EXPECT_EQ(task.quantityActionRequired, row.quantity);
        EXPECT_EQ(task.reward, row.reward);
        EXPECT_FALSE(task.description.empty());

        // The vehicle, where the level puts it.
        ASSERT_TRUE(game.playerCar);
        EXPECT_EQ(Name(game.playerCar->type), row.vehicle);
        EXPECT_TRUE(game.playerVehicleController && game.playerVehicleController->isActiveAndEnabled());
        // The other vehicles stay in the shed: nothing parked sets off a target.
        for (const Ref<CarView>& car : game.cars) {
            if (car && car.get() != game.playerCar.get()) {
                EXPECT_FALSE(car->gameObject().activeInHierarchy()) << Name(car->type);
            }
        }
        Vector3 at = game.playerTransform->position();
        EXPECT_LT(Distance(at, row.start), 0.3f) << at.x << ", " << at.z;
        EXPECT_NEAR(at.y, Ground(at.x, at.z), 0.5f);
        float yaw = game.playerTransform->eulerAngles().y;
        EXPECT_LT(std::abs(std::remainder(yaw - row.heading, 360.0f)), 2.0f) << yaw;

        // The countdown of exactly the timed levels.
        Timer* timer = world().FindObjectOfType<Timer>();
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->timerActive, row.timer.has_value());
        if (row.timer) {
            EXPECT_EQ(timer->residualTime, *row.timer);
        }

        // The target zone and arrow at the first place.
        auto* zone = missions.GetComponent<SphereCollider>();
        ASSERT_TRUE(zone);
        EXPECT_TRUE(zone->enabled());
        EXPECT_LT(Distance(missions.transform().position(), row.where.front()), 0.5f);
        Vector3 centre = missions.transform().position();
        ExpectReachable("target zone", centre, zone->radius(), Ground(centre.x, centre.z), row);

        // Only this level's route or finish is switched on, and a level
        // without a counter has one to end it.
        std::vector<Checkpoint*> checkpoints = world().FindObjectsOfType<Checkpoint>();
        std::vector<FinishMission*> finishes = world().FindObjectsOfType<FinishMission>();
        const bool byFinish = row.kind == "No" || row.kind == "DeliveredToHomeStore";
        EXPECT_EQ(row.route, byFinish && row.where.size() > 1);
        if (!byFinish) {
            EXPECT_TRUE(checkpoints.empty());
            EXPECT_TRUE(finishes.empty());
            EXPECT_EQ(row.where.size(), 1u);
        } else if (!row.route) {
            EXPECT_TRUE(checkpoints.empty());
            ASSERT_EQ(finishes.size(), 1u);
            EXPECT_LT(Distance(finishes[0]->transform().position(), row.where.front()), 0.5f);
        } else {
            ASSERT_EQ(checkpoints.size(), 1u);
            EXPECT_TRUE(finishes.empty());
            // Checkpoint by checkpoint, each switched off until the one before is reached.
            Transform* point = &checkpoints[0]->transform();
            for (std::size_t p = 0; p < row.where.size(); ++p) {
                SCOPED_TRACE("route point " + std::to_string(p + 1));
                ASSERT_TRUE(point);
                EXPECT_LT(Distance(point->position(), row.where[p]), 0.5f);
                EXPECT_EQ(point->gameObject().activeInHierarchy(), p == 0);
                auto* trigger = point->GetComponent<SphereCollider>();
                ASSERT_TRUE(trigger);
                Vector3 c = point->position();
                ExpectReachable("route point", c, trigger->radius(), Ground(c.x, c.z), row);
                auto* checkpoint = point->GetComponent<Checkpoint>();
                if (p + 1 == row.where.size()) {
                    EXPECT_FALSE(checkpoint);
                    EXPECT_TRUE(point->GetComponent<FinishMission>());
                    break;
                }
                ASSERT_TRUE(checkpoint);
                point = checkpoint->newTarget.get();
            }
        }
        if (byFinish && !row.route && !finishes.empty()) {
            Transform& finish = finishes[0]->transform();
            ExpectReachable("finish", finish.position(), finish.GetComponent<SphereCollider>()->radius(),
                            Ground(finish.position().x, finish.position().z), row);
        }

        // Enough for the quantity on the ground where the level counts from it.
        if (row.kind == "MakeTuk") {
            std::map<Field*, int> piles;
            for (FieldCell* cell : world().FindObjectsOfType<FieldCell>())
                if (cell->cellInfo.state == FieldState::ReadyToTukMake && cell->fieldRef)
                    ++piles[cell->fieldRef];
            int bales = 0;
            for (const auto& [field, count] : piles)
                bales += std::min(count / kPilesPerBale, kCountedBales);
            EXPECT_GE(bales, row.quantity) << "bales the cut grass on the fields can give";
        }
        if (row.kind == "Harvest") {
            for (double t = 0; t < kRipening; t += kFrame)
                world().Frame(kFrame);
            int ripe = 0;
            for (Field* field : world().FindObjectsOfType<Field>()) {
                int cells = 0;
                for (const auto& cellRow : field->fieldCells)
                    for (FieldCell* cell : cellRow)
                        cells += cell && cell->cellInfo.state == FieldState::ReadyToCutting ? 1 : 0;
                const int needed = field->GrownCells() / 100 * kHarvestShare;
                ripe += needed > 0 && cells >= needed ? 1 : 0;
            }
            EXPECT_GE(ripe, row.quantity) << "fields ripe enough to count a harvest";
        }

        // Nothing is won or lost by standing at the start.
        EXPECT_FALSE(missions.IsMissionCompleted());
        EXPECT_FALSE(game.lose_screen && game.lose_screen->activeInHierarchy());
    }
}

} // namespace
} // namespace furrow::testing
