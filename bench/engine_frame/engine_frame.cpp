// One frame of a busy scene: 10,000 components with an update, or 10,000
// routines waiting on game seconds. Each must stay well inside a 60 Hz frame.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace furrow {
namespace {

constexpr int kCount = 10000;
constexpr double kFrame = 1.0 / 60;

class Spinner : public Component {
public:
    void Update() override { angle += speed * Time::deltaTime(); }
    float angle = 0, speed = 90;
};

class Waiter : public Component {
public:
    // Periods from half a second to five, so that a few wake in most frames.
    Routine Tick(double period) {
        for (;;) {
            co_await WaitSeconds{period};
            ++ticks;
        }
    }
    long ticks = 0;
};

void FrameWithUpdates(benchmark::State& state) {
    World world;
    for (int i = 0; i < kCount; ++i)
        world.CreateObject("Spinner").AddComponent<Spinner>();
    world.Frame(kFrame); // the starts
    for (auto _ : state)
        world.Frame(kFrame);
    benchmark::DoNotOptimize(world.FindObjectOfType<Spinner>()->angle);
}
BENCHMARK(FrameWithUpdates)->Unit(benchmark::kMicrosecond);

void FrameWithWaitingRoutines(benchmark::State& state) {
    World world;
    for (int i = 0; i < kCount; ++i) {
        auto& w = world.CreateObject("Waiter").AddComponent<Waiter>();
        w.StartRoutine(w.Tick(0.5 + (i % 91) * 0.05));
    }
    world.Frame(kFrame);
    for (auto _ : state)
        world.Frame(kFrame);
    long ticks = 0;
    for (Waiter* w : world.FindObjectsOfType<Waiter>())
        ticks += w->ticks;
    state.counters["wakes/frame"] = benchmark::Counter(static_cast<double>(ticks) / world.frameCount());
}
BENCHMARK(FrameWithWaitingRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace furrow
