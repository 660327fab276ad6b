// The windowed game's frame in free ride with the map view open, as a ratio
// to the frame with the driving view (goal: under 1.2). Both are timed in
// the same run, as the mean of the same number of frames (the map is drawn
// in one frame of fifteen and shown by the UI in all), with the UI drawn, in
// a 1280x720 window; run under
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_map_view
#include "app/Modules.h"
#include "app/Session.h"
#include "app/window/Window.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiOverlay.h"
#include "game/fog/MapView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace furrow {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 120;

const char* kFreeRide = R"(scene menu
click Canvas/MainMenu/StartButton
click Canvas/ChooseSteering/Card/Wheel
click Canvas/ChooseGameMode/Card/FreeRide
click Canvas/NewGameOrLoad/Card/NewGame
frames 2
seconds 3
)";

double MeanFrameMs(Window& window, World& world) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        window.PollEvents();
        world.Frame(kFrame);
        window.Present();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           kFrames;
}

void BM_MapViewFrameRatio(benchmark::State& state) {
    Window window;
    WindowOptions opt;
    opt.width = 1280;
    opt.height = 720;
    opt.vsync = false;
    opt.maxFps = 0;
    opt.resizable = false;
    std::string error;
    if (!window.Open(opt, error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "furrow-bench-map-view";
    std::filesystem::remove_all(data);
    {
        RegisterModules();
        Options options;
        options.dataDir = data.string();
        Session session(options);
        UiOverlay ui;
        if (!ui.Init(window.handle(), window.glContext(), error)) {
            state.SkipWithError(("no UI: " + error).c_str());
            return;
        }
        window.SetOverlay([&](int w, int h) { ui.Draw(session.world(), w, h); });
        session.runner().LoadText(kFreeRide);
        while (session.runner().BeforeFrame()) {
            window.PollEvents();
            session.world().Frame(kFrame);
            window.Present();
        }
        MapView* map = session.world().FindObjectOfType<MapView>();
        if (session.runner().exitCode() != 0 || !map) {
            state.SkipWithError("free ride did not start");
            return;
        }
        double driving = 0, mapped = 0;
        for (auto _ : state) {
            map->Close();
            driving = MeanFrameMs(window, session.world());
            map->Open();
            mapped = MeanFrameMs(window, session.world());
        }
        map->Close();
        window.SetOverlay(nullptr);
        ui.Shutdown();
        state.counters["driving_ms"] = driving;
        state.counters["map_ms"] = mapped;
        state.counters["ratio"] = mapped / driving;
    }
    window.Close();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MapViewFrameRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace furrow

BENCHMARK_MAIN();
