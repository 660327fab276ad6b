// One frame of deformation in the game scene of level 19, the tractor in
// the yard: a 5,000-vertex panel 8 m ahead of it with four deformer points of the
// tractor sweeping along its face at 10 m/s, 0.3 m off, as a vehicle
// scraping past. Each frame runs the points' and the panel's updates (the
// step over every vertex, the write-back, the shading normals) and packs the
// changed mesh for the GPU, the CPU side of its upload. Goal: under 0.3 ms.
// Beside it: the same panel with the points 6 m off (within 10 m of the
// player, out of reach), and every deformable of the farm in one frame.
#include "app/Modules.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/render/MeshFilter.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/vehicle/Deformable.h"
#include "game/vehicle/Deformer.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace furrow {
namespace {

constexpr const char* kLevel19 = "scene menu\n"
                                 "click Canvas/MainMenu/StartButton\n"
                                 "click Canvas/ChooseSteering/Card/Wheel\n"
                                 "click Canvas/ChooseGameMode/Card/Missions\n"
                                 "call @MenuController MenuController.LoadLevel 19\n"
                                 "call @MenuController MenuController.StartGame\n"
                                 "seconds 2\n";
constexpr float kFrame = 1.0f / 60.0f;

struct Level {
    testing::TempFolder data;
    std::unique_ptr<Session> session;
    World* world = nullptr;
    Transform* tractor = nullptr;

    bool Open() {
        Log::SetEcho(false);
        RegisterModules();
        Options options;
        options.dataDir = data.path().string();
        session = std::make_unique<Session>(options);
        session->runner().LoadText(kLevel19);
        while (session->runner().BeforeFrame())
            session->world().Frame(kFrame);
        world = &session->world();
        GameManager* manager = GameManager::instance.get();
        tractor = manager && manager->playerCar ? &manager->playerCar->transform() : nullptr;
        return session->runner().exitCode() == 0 && tractor;
    }
};

void BM_DeformFrame(benchmark::State& state) {
    const bool near = state.range(0) != 0;
    Level level;
    if (!level.Open()) {
        state.SkipWithError("level 19 did not start with the tractor");
        return;
    }
    World& world = *level.world;
    // 6.4 m x 3.4 m x 0.2 m in cells of 10 cm: 5,150 vertices, 8 m north of
    // the tractor, beyond the reach of its own points.
    GameObject& panel = world.CreateObject("Panel");
    panel.transform().SetPosition(level.tractor->position() + Vector3{0, 1.7f, 8});
    MeshFilter& filter = panel.AddComponent<MeshFilter>();
    filter.size = {6.4f, 3.4f, 0.2f};
    filter.cellSize = 0.1f;
    Deformable& deformable = panel.AddComponent<Deformable>();
    deformable._deformMagnifier = 0.1f;
    std::vector<Deformer*> points;
    for (int i = 0; i < 4; ++i) {
        GameObject& go = world.CreateObject("Point", level.tractor);
        points.push_back(&go.AddComponent<Deformer>());
        points.back()->_spacing = 0.2f;
    }
    world.Frame(kFrame);            // the panel starts
    Deformable::CollectDeformers(); // the points added after the farm's deformables took the tractor's
    const Vector3 face =
        level.tractor->InverseTransformPoint(panel.transform().position()) - Vector3{0, 0, 0.1f};
    std::vector<Mesh::PackedVertex> packed;
    const Vector3* written = deformable.mesh()->vertices().data();
    // The points, 0.4 m apart up the panel, sweep its width over and over.
    float sweep = -3;
    for (auto _ : state) {
        sweep += 10 * kFrame;
        if (sweep > 3) sweep = -3;
        for (int i = 0; i < 4; ++i) {
            float x = sweep + static_cast<float>(i) * 0.2f;
            float y = -0.6f + 0.4f * static_cast<float>(i);
            points[i]->transform().SetLocalPosition(face + Vector3{x, y, near ? -0.5f : -6.5f});
            points[i]->Update();
        }
        deformable.Update();
        // Packed as the next draw would: only a rewritten mesh is uploaded.
        if (const Vector3* now = deformable.mesh()->vertices().data(); now != written) {
            deformable.mesh()->Pack(packed);
            written = now;
        }
        benchmark::DoNotOptimize(packed.data());
    }
    state.counters["vertices"] = static_cast<double>(deformable.mesh()->vertexCount());
    state.counters["dent"] = deformable.DentDepth();
}
BENCHMARK(BM_DeformFrame)->Arg(1)->ArgName("passing")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DeformFrame)->Arg(0)->ArgName("passing")->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Every deformable of the farm (fence rails, the parked car) in one frame,
// the tractor standing in the yard and touching none of them.
void BM_FarmDeformablesIdle(benchmark::State& state) {
    Level level;
    if (!level.Open()) {
        state.SkipWithError("level 19 did not start with the tractor");
        return;
    }
    std::vector<Deformable*> all = level.world->FindObjectsOfType<Deformable>();
    for (auto _ : state)
        for (Deformable* d : all)
            d->Update();
    state.counters["deformables"] = static_cast<double>(all.size());
}
BENCHMARK(BM_FarmDeformablesIdle)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
} // namespace furrow
