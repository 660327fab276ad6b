// The fog of war's share of a frame: one reveal pass of the four vehicles
// parked in the farmyard (radius 36 m, sight blocked by the yard's
// buildings, over the farm's terrain) plus the upload with its partial-fog
// floor, on the farm's grid of 256 x 256 cells over 512 m (goal: under
// 0.2 ms). The same pass without line of sight shows what the sight tests
// cost.
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "game/fog/FogOfWar.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace furrow {
namespace {

constexpr std::uint32_t kFogLayer = 14;

class Yard {
public:
    Yard() {
        Log::SetEcho(false);
        GameObject& camera = world_.CreateObject("MapCamera");
        fog_ = &camera.AddComponent<FogOfWar>();
        fog_->mapResolution = 256;
        fog_->mapSize = 512;
        fog_->partialFogAmount = 0.45f;
        fog_->fieldOfViewPenetration = 2;
        fog_->Init();
        // The yard's buildings as the scene has them (centre, size).
        const Vector3 buildings[][2] = {
            {{-14, 3.5f, 38}, {14, 7, 18}},     {{15, 2.35f, 31.2f}, {22, 4.7f, 0.3f}},
            {{4.2f, 2.5f, 37}, {0.3f, 5, 12}},  {{25.9f, 2.5f, 37}, {0.3f, 5, 12}},
            {{-26, 6, 42}, {6, 12, 6}},         {{37, 3, 18}, {10, 6, 8}},
            {{-28, 2.25f, -34}, {20, 4.5f, 12}}};
        for (const auto& b : buildings) {
            GameObject& go = world_.CreateObject("Building");
            go.SetLayer(kFogLayer);
            go.transform().SetPosition(b[0]);
            go.AddComponent<BoxCollider>().SetSize(b[1]);
        }
        // The farm's ground, which no sight test may have to cast at.
        GameObject& ground = world_.CreateObject("Terrain");
        ground.transform().SetPosition({-256, 0, -256});
        Terrain& terrain = ground.AddComponent<Terrain>();
        terrain.SetResolution(129);
        terrain.SetSize({512, 512});
        terrain.SetHeightScale(2);
        ground.AddComponent<TerrainCollider>();
        // Everything else on the farm that the sight tests must pass over.
        for (int i = 0; i < 400; ++i) {
            GameObject& go = world_.CreateObject("Clutter");
            go.transform().SetPosition(
                {static_cast<float>(i % 20) * 20 - 200, 1, static_cast<float>(i / 20) * 20 - 200});
            go.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        }
        Physics::SyncTransforms();
    }

    void Pass(std::uint32_t mask) {
        for (const Vector3& v : kVehicles)
            fog_->Unfog(v, 36, mask);
        fog_->UpdateTexture();
    }
    int ClearCells() const {
        int n = 0;
        for (auto v : fog_->GetFogValues())
            n += v < 255;
        return n;
    }

private:
    static constexpr Vector3 kVehicles[4] = {{6, 1, -4}, {14, 1, -4}, {-6, 1, -4}, {-14, 1, -4}};
    World world_;
    FogOfWar* fog_ = nullptr;
};

void RevealPass(benchmark::State& state, std::uint32_t mask) {
    Yard yard;
    yard.Pass(mask);
    for (auto _ : state)
        yard.Pass(mask);
    state.counters["explored_cells"] = yard.ClearCells();
}

void BM_FourRevealersWithLineOfSight(benchmark::State& state) { RevealPass(state, 1u << kFogLayer); }
void BM_FourRevealersPlainCircles(benchmark::State& state) { RevealPass(state, 0); }

BENCHMARK(BM_FourRevealersWithLineOfSight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FourRevealersPlainCircles)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace furrow
