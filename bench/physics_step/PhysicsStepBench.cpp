// One fixed step (0.02 s) of a farm: terrain, six tractors towing trailers,
// sixty loose crates and an implement sweeping a field of trigger cells,
// once through our engine and once on bare Bullet, with 0 and 2000 cells.
#include "EngineFarm.h"
#include "FarmLayout.h"
#include "RawFarm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

using namespace furrow::bench;

namespace {

// Long enough for the crates to come to rest.
constexpr int kWarmupSteps = 500;

const FarmLayout& Layout() {
    static const FarmLayout layout;
    return layout;
}

// Built once per cell count: the benchmark library calls each case more
// than once, and the farm simply keeps running.
template <class Farm> Farm& FarmWith(int cells) {
    static std::map<int, std::unique_ptr<Farm>> farms;
    auto& farm = farms[cells];
    if (!farm) {
        farm = std::make_unique<Farm>(Layout(), cells);
        for (int i = 0; i < kWarmupSteps; ++i)
            farm->Step();
    }
    return *farm;
}

template <class Farm> void Step(benchmark::State& state) {
    Farm& farm = FarmWith<Farm>(static_cast<int>(state.range(0)));
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        farm.Step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["touched_cells"] = farm.touchedCells();
}

void engine_step(benchmark::State& state) { Step<EngineFarm>(state); }
void raw_step(benchmark::State& state) { Step<RawFarm>(state); }

} // namespace

BENCHMARK(engine_step)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(raw_step)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
