// One frame of the traffic with 30 cars out on the roads round the ring,
// in the farm's own physics world: the free-ride game scene as the menu
// starts it, the tractor on the town lot inside the ring and the bot
// controller allowed 30 bots. Each frame drives every car (its three probes
// ahead and the one to its right, its junction claims, its turn and move),
// runs one pass of the bot cycle (the recycling check, and a spawn while
// below the maximum) and hands the moved cars to the physics world, as the
// next physics step would.
// Goal: under 0.15 ms.
#include "app/Modules.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/Physics.h"
#include "game/traffic/BotController.h"
#include "game/traffic/CarAI.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace furrow {
namespace {

constexpr int kCars = 30;
constexpr const char* kToTheRing = "scene menu\n"
                                   "click Canvas/MainMenu/StartButton\n"
                                   "click Canvas/ChooseSteering/Card/Wheel\n"
                                   "click Canvas/ChooseGameMode/Card/FreeRide\n"
                                   "click Canvas/NewGameOrLoad/Card/NewGame\n"
                                   "seconds 2\n"
                                   "teleport Vehicles/PlayerTracktor 180 7.8 203 0\n"
                                   "set Traffic BotController.max_objects 30\n"
                                   "set Traffic BotController.respawn_cd 0.05\n"
                                   "seconds 20\n";

void BM_TrafficFrameWith30Cars(benchmark::State& state) {
    testing::TempFolder data;
    Log::SetEcho(false);
    RegisterModules();
    Options options;
    options.dataDir = data.path().string();
    Session session(options);
    session.runner().LoadText(kToTheRing);
    while (session.runner().BeforeFrame())
        session.world().Frame(1.0 / 60.0);
    if (session.runner().exitCode() != 0) {
        state.SkipWithError("the menu did not start free ride");
        return;
    }
    BotController* bots = BotController::Instance();
    if (!bots || bots->SpawnedCount() < kCars) {
        state.SkipWithError("fewer than 30 bots came out");
        return;
    }
    std::vector<CarAI*> cars = bots->GetSpawnedObjects();
    for (auto _ : state) {
        for (CarAI* car : cars)
            if (car->gameObject().activeInHierarchy()) car->Update();
        bots->SpawnCycleStep();
        Physics::SyncTransforms();
    }
    state.counters["cars"] = static_cast<double>(bots->SpawnedCount());
}
BENCHMARK(BM_TrafficFrameWith30Cars)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace furrow
