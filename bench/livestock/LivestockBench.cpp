// One frame of the paddock's logic with 50 pigs walking their loops in the
// farm's own physics world: the free-ride game scene as the menu starts
// it, the pigs put in by the paddock, every one of them walking (the worst
// case; in play about half of them idle). Each frame updates every pig
// (its path, its character controller's move, its walk's pose) and hands
// the moved pigs to the physics world, as the next physics step would.
// Goal: under 0.2 ms.
#include "app/Modules.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/Physics.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/Pig.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace furrow {
namespace {

constexpr int kPigs = 50;
constexpr const char* kToFreeRide = "scene menu\n"
                                    "click Canvas/MainMenu/StartButton\n"
                                    "click Canvas/ChooseSteering/Card/Wheel\n"
                                    "click Canvas/ChooseGameMode/Card/FreeRide\n"
                                    "click Canvas/NewGameOrLoad/Card/NewGame\n"
                                    "seconds 2\n";

void BM_PaddockFrameWith50Pigs(benchmark::State& state) {
    testing::TempFolder data;
    Log::SetEcho(false);
    RegisterModules();
    Options options;
    options.dataDir = data.path().string();
    Session session(options);
    session.runner().LoadText(kToFreeRide);
    while (session.runner().BeforeFrame())
        session.world().Frame(1.0 / 60.0);
    if (session.runner().exitCode() != 0) {
        state.SkipWithError("the menu did not start free ride");
        return;
    }
    World& world = session.world();
    auto* paddock = world.FindObjectOfType<Paddock>();
    if (!paddock) {
        state.SkipWithError("the game scene has no paddock");
        return;
    }
    for (int i = 0; i < kPigs; ++i)
        paddock->AddPig();
    for (int i = 0; i < 3; ++i)
        world.Frame(1.0 / 60.0);
    std::vector<Pig*> pigs = world.FindObjectsOfType<Pig>();
    std::vector<Animator*> walks;
    for (Pig* pig : pigs) {
        pig->state = Pig::State::Walk;
        pig->timethink = 1 << 30; // no idle spell while timed
        if (auto* animator = pig->GetComponent<Animator>()) walks.push_back(animator);
    }
    if (walks.size() != pigs.size()) {
        state.SkipWithError("a pig has no animator");
        return;
    }
    for (auto _ : state) {
        for (Pig* pig : pigs)
            pig->Update();
        for (Animator* walk : walks)
            walk->Evaluate(1.0f / 60.0f);
        Physics::SyncTransforms();
    }
    state.counters["pigs"] = static_cast<double>(pigs.size());
}
BENCHMARK(BM_PaddockFrameWith50Pigs)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace furrow
