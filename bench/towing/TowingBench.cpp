// The tow truck with the broken car on its hitch, on the level ground of
// the small field: up to 20 km/h, then a U-turn on full lock at that speed.
// Reports the largest gap between the hitch and the car's tow point on the
// way (the joint holds it at 0), and the physics time of a frame.
#include "app/Modules.h"
#include "app/Session.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/GameManager.h"
#include "game/towing/TowController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace furrow {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kSpeed = 20; // km/h

const char* kTowTruck = R"(scene menu
realseconds 1
call @PlayerData PlayerData.TutorialCompleted
click Canvas/MainMenu/StartButton
click Canvas/ChooseSteering/Card/Wheel
click Canvas/ChooseGameMode/Card/FreeRide
click Canvas/NewGameOrLoad/Card/NewGame
frames 2
call Canvas GameManager.ChooseCar 4
seconds 1
)";

void BM_TowUTurn(benchmark::State& state) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "furrow-bench-towing";
    std::filesystem::remove_all(data);
    Options options;
    options.headless = true;
    options.dataDir = data.string();
    Session session(options);
    session.runner().LoadText(kTowTruck);
    while (session.runner().BeforeFrame())
        session.world().Frame(kFrame);
    World& world = session.world();
    GameObject* truckObject = world.Find("Vehicles/PlayerTowTruck");
    GameObject* job = world.Find("FreeRide/TowJob");
    Transform* carTransform = job ? job->transform().Find("BrokenUAZ") : nullptr;
    GameObject* car = carTransform ? &carTransform->gameObject() : nullptr;
    auto* tow = truckObject ? truckObject->GetComponent<TowController>() : nullptr;
    auto* truck = truckObject ? truckObject->GetComponent<VehicleController>() : nullptr;
    if (session.runner().exitCode() != 0 || !car || !tow || !truck) {
        state.SkipWithError("no tow truck and car in free ride");
        return;
    }
    // Heading north at the field's south edge, the car's nose at the hitch.
    truckObject->transform().SetPositionAndRotation({60, 3.8f, -56}, Quaternion::identity());
    car->transform().SetPositionAndRotation({60, 2.16f, -66.9f}, Quaternion::identity());
    car->SetActive(true);
    for (int i = 0; i < 60; ++i)
        world.Frame(kFrame);
    tow->ClickedAttach();
    for (int i = 0; i < 10 && !tow->Coupled(); ++i)
        world.Frame(kFrame);
    if (!tow->Coupled()) {
        state.SkipWithError("the car did not couple");
        return;
    }
    truck->readInput = false;
    const Vector3 north = truckObject->transform().forward();
    float widest = 0, turned = 0;
    bool turning = false, done = false;
    for (auto _ : state) {
        const Vector3 heading = truckObject->transform().forward();
        turned = std::acos(std::clamp(Vector3::Dot(north, heading), -1.0f, 1.0f)) * 57.2958f;
        turning = !done && (turning || truck->speed() >= kSpeed - 1);
        done = done || turned >= 179;
        truck->input = {truck->speed() < kSpeed ? 1.0f : 0.0f, truck->speed() > kSpeed + 1 ? 0.3f : 0.0f,
                        turning && !done ? 1.0f : 0.0f, false};
        world.Frame(kFrame);
        widest = std::max(widest, tow->HitchSeparation());
    }
    state.counters["max_separation_cm"] = widest * 100;
    state.counters["u_turn_done"] = done ? 1 : 0;
    state.counters["speed_kmh"] = truck->speed();
    state.counters["coupled_at_end"] = tow->Coupled() ? 1 : 0;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_TowUTurn)->Unit(benchmark::kMicrosecond)->Iterations(2400);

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
