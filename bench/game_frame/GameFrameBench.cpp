// One frame of the game itself, headless: the free-ride farm with every
// vehicle out of the shed and the tractor driving round, its logic, UI and
// physics. Reported next to one physics step of the farm of
// bench_physics_step, measured in the same run, so the ratio says how much
// the game adds to bare physics whatever the machine.
#include "EngineFarm.h"
#include "FarmLayout.h"
#include "app/Modules.h"
#include "app/Session.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/GameManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

namespace furrow {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kYardstickSteps = 300;

// Into free ride from the menu, as a first start does.
const char* kFreeRide = R"(scene menu
realseconds 1
click Canvas/MainMenu/StartButton
click Canvas/ChooseSteering/Card/Wheel
click Canvas/ChooseGameMode/Card/FreeRide
click Canvas/NewGameOrLoad/Card/NewGame
frames 2
expect @PlayerData PlayerData.GameRegime == 1
seconds 2
)";

template <class F> double Milliseconds(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median physics step of the farm of bench_physics_step with no cells.
double PhysicsStepMs() {
    bench::FarmLayout layout;
    bench::EngineFarm farm(layout, 0);
    for (int i = 0; i < 500; ++i)
        farm.Step();
    std::vector<double> ms;
    for (int i = 0; i < kYardstickSteps; ++i)
        ms.push_back(Milliseconds([&] { farm.Step(); }));
    return Median(ms);
}

void BM_GameFrame(benchmark::State& state) {
    const double physicsMs = PhysicsStepMs();
    std::filesystem::path data = std::filesystem::temp_directory_path() / "furrow-bench-game-frame";
    std::filesystem::remove_all(data);
    {
        Options options;
        options.headless = true;
        options.dataDir = data.string();
        Session session(options);
        session.runner().LoadText(kFreeRide);
        while (session.runner().BeforeFrame())
            session.world().Frame(kFrame);
        if (session.runner().exitCode() != 0 || !GameManager::instance ||
            !GameManager::instance->playerVehicleController) {
            state.SkipWithError("free ride did not start");
            return;
        }
        World& world = session.world();
        VehicleController& tractor = *GameManager::instance->playerVehicleController;
        tractor.readInput = false;
        auto drive = [&] {
            // Round and round in the yard at about 15 km/h.
            tractor.input = {tractor.speed() < 15 ? 1.0f : 0.0f, 0, 0.6f, false};
            world.Frame(kFrame);
        };
        for (int i = 0; i < 120; ++i)
            drive();
        std::vector<double> ms;
        for (auto _ : state)
            ms.push_back(Milliseconds(drive));
        const double frameMs = Median(ms);
        state.counters["frame_ms"] = frameMs;
        state.counters["physics_step_ms"] = physicsMs;
        state.counters["frame_per_physics_step"] = frameMs / physicsMs;
        state.counters["speed_kmh"] = tractor.speed();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
} // namespace furrow

int main(int argc, char** argv) {
    furrow::Assets::SetRoot(std::string(FURROW_SOURCE_DIR) + "/assets");
    furrow::RegisterModules();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
