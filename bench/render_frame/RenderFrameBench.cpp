// Frames per second in a 1280x720 window: the farm test scene (terrain, 20
// buildings, 6 tractors and 1,600 wheat plants), and the game itself in
// free ride seen from the yard, the east road and the combine on field 1.
// Run under
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_render_frame
// FURROW_BENCH_PICTURE=file.png keeps one frame as a picture (the game's
// cases add their name before the extension).
#include "app/Modules.h"
#include "app/Session.h"
#include "app/window/Window.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiOverlay.h"
#include "tests/render_scene/RenderTestScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace furrow {
namespace {

bool OpenWindow(Window& window, benchmark::State& state) {
    WindowOptions opt;
    opt.width = 1280;
    opt.height = 720;
    opt.vsync = false;
    opt.maxFps = 0;
    opt.resizable = false;
    std::string error;
    if (window.Open(opt, error)) return true;
    state.SkipWithError(("no display: " + error).c_str());
    return false;
}

// Frames drawn one after the other until the benchmark has its time.
void DrawFrames(benchmark::State& state, Window& window, World& world) {
    for (auto _ : state) {
        window.PollEvents();
        world.Frame(1.0 / 60.0);
        window.Present();
    }
    auto& rs = world.Get<RenderSystem>();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = rs.drawCalls();
    state.counters["objects"] = rs.batchedObjects();
}

void BM_RenderFarmFrame(benchmark::State& state) {
    Window window;
    if (!OpenWindow(window, state)) return;
    {
        World world;
        testing::RenderTestSceneCounts counts;
        testing::BuildRenderTestScene(world, counts);
        // Warm up: shaders compile and meshes upload on the first frames.
        for (int i = 0; i < 3; ++i) {
            window.PollEvents();
            world.Frame(1.0 / 60.0);
            window.Present();
        }
        if (const char* pic = std::getenv("FURROW_BENCH_PICTURE"))
            FrameCapture::WritePng(FrameCapture::Read(window.width(), window.height()), pic);
        DrawFrames(state, window, world);
    }
    window.Close();
}
BENCHMARK(BM_RenderFarmFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// FURROW_BENCH_PICTURE's file with the view's name added.
void Picture(Window& window, const std::string& view) {
    const char* pic = std::getenv("FURROW_BENCH_PICTURE");
    if (!pic) return;
    std::filesystem::path file(pic);
    file.replace_filename(file.stem().string() + "_" + view + file.extension().string());
    FrameCapture::WritePng(FrameCapture::Read(window.width(), window.height()), file.string());
}

// Into free ride from the menu for a player who has been through the
// tutorial, then to where the case looks from.
const char* kFreeRide = R"(scene menu
call @PlayerData PlayerData.TutorialCompleted
click Canvas/MainMenu/StartButton
click Canvas/ChooseSteering/Card/Wheel
click Canvas/ChooseGameMode/Card/FreeRide
click Canvas/NewGameOrLoad/Card/NewGame
frames 2
expect @PlayerData PlayerData.GameRegime == 1
seconds 2
)";

void BM_RenderGameFrame(benchmark::State& state, const std::string& view, const std::string& script) {
    Window window;
    if (!OpenWindow(window, state)) return;
    std::filesystem::path data = std::filesystem::temp_directory_path() / "furrow-bench-render-game";
    std::filesystem::remove_all(data);
    {
        Options options;
        options.dataDir = data.string();
        Session session(options);
        World& world = session.world();
        // The game's canvases, drawn over the 3D frame as the game does.
        UiOverlay ui;
        std::string error;
        if (!ui.Init(window.handle(), window.glContext(), error)) {
            state.SkipWithError(("no UI: " + error).c_str());
            return;
        }
        window.SetOverlay([&](int w, int h) { ui.Draw(world, w, h); });
        session.runner().LoadText(std::string(kFreeRide) + script + "seconds 1\n");
        while (session.runner().BeforeFrame()) {
            window.PollEvents();
            world.Frame(1.0 / 60.0);
            window.Present();
        }
        if (session.runner().exitCode() == 0) {
            Picture(window, view);
            DrawFrames(state, window, world);
        } else {
            state.SkipWithError("free ride did not reach its view");
        }
        window.SetOverlay(nullptr);
        ui.Shutdown();
    }
    std::filesystem::remove_all(data);
    window.Close();
}

void RegisterGameCases() {
    const struct {
        const char* view;
        const char* script;
    } cases[] = {
        {"yard", ""},
        {"east_road", "teleport Vehicles/PlayerTracktor 40 5 1 90\n"},
        // Changing vehicle shows an advert, closed as soon as it may be.
        {"field_1", "call Canvas GameManager.ChooseCar 1\nteleport Vehicles/PlayerHarvester 62 5.6 60 90\n"
                    "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"},
    };
    for (const auto& c : cases)
        benchmark::RegisterBenchmark((std::string("BM_RenderGameFrame/") + c.view).c_str(),
                                     BM_RenderGameFrame, std::string(c.view), std::string(c.script))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(3.0);
}

} // namespace
} // namespace furrow

int main(int argc, char** argv) {
    furrow::Assets::SetRoot(std::string(FURROW_SOURCE_DIR) + "/assets");
    furrow::RegisterModules();
    furrow::RegisterGameCases();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
