// Frames per second of the farm test scene in a 1280x720 window: terrain,
// 20 buildings, 6 tractors and 1,600 wheat plants. Run under
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_render_frame
// FURROW_BENCH_PICTURE=file.png keeps one frame as a picture.
#include "app/window/Window.h"
#include "engine/core/World.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/RenderSystem.h"
#include "tests/render_scene/RenderTestScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace furrow {
namespace {

void BM_RenderFarmFrame(benchmark::State& state) {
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
    window.Close();
}
BENCHMARK(BM_RenderFarmFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
} // namespace furrow

BENCHMARK_MAIN();
