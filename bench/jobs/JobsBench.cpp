// The free-ride jobs' physics on the real farm, headless:
// - BM_TowUTurn: the tow truck with the broken car on its hitch, on the
//   level ground of the small field, up to 20 km/h and round a U-turn on
//   full lock at that speed; the largest gap between the hitch and the
//   car's tow point on the way (the joint holds it at 0).
// - BM_LogsAtRest: the logging truck driven and standing with its full
//   load for 60 game seconds; how many logs are still on the bed.
// - BM_PhysicsStep: one physics step of the farm with the tow truck
//   driving round, plain (arg 0) and with the car on its hitch and the log
//   load out on the parked logging truck (arg 1), and with the logging truck
//   driving round instead, its five logs riding on the bed as bodies (arg 2);
//   run them in order, the ratios are to the plain step.
#include "app/Modules.h"
#include "app/Session.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/GameManager.h"
#include "game/timber/LoggingTruckSpawnLogs.h"
#include "game/towing/TowController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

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

// Free ride with the tow truck driven; the broken car and the log load
// brought out on request.
class JobsFarm {
public:
    explicit JobsFarm(const char* name) : data_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(data_);
        Options options;
        options.headless = true;
        options.dataDir = data_.string();
        session_ = std::make_unique<Session>(options);
        session_->runner().LoadText(kTowTruck);
        while (session_->runner().BeforeFrame())
            world().Frame(kFrame);
        GameObject* truck = world().Find("Vehicles/PlayerTowTruck");
        GameObject* job = world().Find("FreeRide/TowJob");
        Transform* car = job ? job->transform().Find("BrokenUAZ") : nullptr;
        GameObject* logging = world().Find("Vehicles/PlayerLoggingTruck");
        car_ = car ? &car->gameObject() : nullptr;
        tow = truck ? truck->GetComponent<TowController>() : nullptr;
        truck_ = truck ? truck->GetComponent<VehicleController>() : nullptr;
        logs = logging ? logging->GetComponent<LoggingTruckSpawnLogs>() : nullptr;
    }
    ~JobsFarm() {
        session_.reset();
        std::filesystem::remove_all(data_);
    }
    bool ready() const { return session_->runner().exitCode() == 0 && car_ && tow && truck_ && logs; }
    World& world() { return session_->world(); }
    Transform& truck() { return truck_->transform(); }

    // Heading north at the small field's south edge, with the car's nose at the hitch.
    bool HitchCar() {
        truck().SetPositionAndRotation({60, 3.8f, -56}, Quaternion::identity());
        car_->transform().SetPositionAndRotation({60, 2.16f, -66.9f}, Quaternion::identity());
        car_->SetActive(true);
        Run(60);
        tow->ClickedAttach();
        for (int i = 0; i < 10 && !tow->Coupled(); ++i)
            world().Frame(kFrame);
        return tow->Coupled();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world().Frame(kFrame);
    }
    // The logging truck driven from here on, loaded, where the tow truck was driven.
    void DriveLoggingTruck() {
        GameManager::instance->ChooseCar(CarType::LoggingTruck);
        truck_ = logs->GetComponent<VehicleController>();
        truck().SetPositionAndRotation({60, 3.8f, -56}, Quaternion::identity());
        Run(60);
        logs->TurnOn();
    }
    // Steers and holds the speed, then runs a frame.
    void Drive(float steer) {
        truck_->readInput = false;
        const float speed = truck_->speed();
        truck_->input = {speed < kSpeed ? 1.0f : 0.0f, speed > kSpeed + 1 ? 0.3f : 0.0f, steer, false};
        world().Frame(kFrame);
    }
    float speed() const { return truck_->speed(); }

    TowController* tow = nullptr;
    LoggingTruckSpawnLogs* logs = nullptr;

private:
    std::filesystem::path data_;
    std::unique_ptr<Session> session_;
    GameObject* car_ = nullptr;
    VehicleController* truck_ = nullptr;
};

void BM_TowUTurn(benchmark::State& state) {
    JobsFarm farm("furrow-bench-jobs-uturn");
    if (!farm.ready() || !farm.HitchCar()) {
        state.SkipWithError("no tow truck with the car on its hitch");
        return;
    }
    const Vector3 north = farm.truck().forward();
    float widest = 0, turnSpeed = 0;
    int turnFrames = 0;
    bool turning = false, done = false;
    for (auto _ : state) {
        const float turned =
            std::acos(std::clamp(Vector3::Dot(north, farm.truck().forward()), -1.0f, 1.0f)) * 57.2958f;
        turning = !done && (turning || farm.speed() >= kSpeed - 1);
        done = done || turned >= 179;
        farm.Drive(turning && !done ? 1.0f : 0.0f);
        widest = std::max(widest, farm.tow->HitchSeparation());
        if (turning && !done) {
            turnSpeed += farm.speed();
            ++turnFrames;
        }
    }
    state.counters["max_separation_cm"] = widest * 100;
    state.counters["u_turn_done"] = done ? 1 : 0;
    state.counters["turn_speed_kmh"] = turnFrames ? turnSpeed / static_cast<float>(turnFrames) : 0;
    state.counters["coupled_at_end"] = farm.tow->Coupled() ? 1 : 0;
}
BENCHMARK(BM_TowUTurn)->Unit(benchmark::kMicrosecond)->Iterations(2400);

void BM_LogsAtRest(benchmark::State& state) {
    JobsFarm farm("furrow-bench-jobs-logs");
    if (!farm.ready()) {
        state.SkipWithError("no logging truck in free ride");
        return;
    }
    // Driven and standing: the load rides as bodies of its own.
    GameManager::instance->ChooseCar(CarType::LoggingTruck);
    farm.logs->TurnOn();
    const int loaded = farm.logs->LogsOnBed();
    for (auto _ : state)
        farm.world().Frame(kFrame);
    state.counters["logs_loaded"] = loaded;
    state.counters["logs_on_bed_after"] = farm.logs->LogsOnBed();
    state.counters["game_seconds"] = static_cast<double>(state.iterations()) * kFrame;
}
BENCHMARK(BM_LogsAtRest)->Unit(benchmark::kMicrosecond)->Iterations(3600);

double plainStepMs = 0;

void BM_PhysicsStep(benchmark::State& state) {
    const bool loaded = state.range(0) == 1, logging = state.range(0) == 2;
    JobsFarm farm(loaded    ? "furrow-bench-jobs-loaded"
                  : logging ? "furrow-bench-jobs-logging"
                            : "furrow-bench-jobs-plain");
    if (!farm.ready()) {
        state.SkipWithError("no job vehicles in free ride");
        return;
    }
    if (logging) {
        farm.DriveLoggingTruck();
    } else if (loaded) {
        if (!farm.HitchCar()) {
            state.SkipWithError("the car did not couple");
            return;
        }
        farm.logs->TurnOn();
    } else {
        farm.truck().SetPositionAndRotation({60, 3.8f, -56}, Quaternion::identity());
    }
    // Round and round on the field at 20 km/h.
    for (int i = 0; i < 300; ++i)
        farm.Drive(0.5f);
    PhysicsWorld& physics = farm.world().Get<PhysicsWorld>();
    const float dt = farm.world().fixedDeltaTime();
    std::vector<double> ms;
    for (auto _ : state) {
        farm.Drive(0.5f);
        auto start = std::chrono::steady_clock::now();
        physics.FixedStep(dt);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["physics_step_ms"] = median;
    if (!loaded && !logging) plainStepMs = median;
    if ((loaded || logging) && plainStepMs > 0) state.counters["loaded_per_plain"] = median / plainStepMs;
    if (loaded || logging) state.counters["logs_on_bed"] = farm.logs->LogsOnBed();
    int awake = 0;
    for (Rigidbody* rb : farm.world().FindObjectsOfType<Rigidbody>())
        if (!rb->IsSleeping() && !rb->isKinematic()) ++awake;
    state.counters["awake_bodies"] = awake;
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(1500);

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
