/*
 * Drives RunWindowLoop on the fixture's window and checks how callbacks, frames, screenshots and
 * the closing of the window line up. Each test passes a per-frame callback whose return value says
 * whether another frame follows, and counts calls in locals captured by reference. The overlay
 * hook runs once for a drawn frame, so it shows drawing apart from the world's frame count.
 */
#include "app/window/WindowedApp.h"
#include "engine/core/World.h"
#include "engine/services/Screenshot.h"
#include "tests/render/GlWindow.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

namespace furrow::testing {
namespace {

using WindowLoop = GlWindowTest;

TEST_F(WindowLoop, RunsFramesUntilPerFrameSaysStopAndTakesScreenshotsOnTheWay) {
    World world;
    std::string path = std::string(FURROW_SCREENSHOT_DIR) + "/loop.png";
    std::filesystem::create_directories(FURROW_SCREENSHOT_DIR);
    // A file left by an earlier run would satisfy the exists check below.
    std::filesystem::remove(path);
    int calls = 0, overlays = 0, events = 0;
    window_->SetOverlay([&](int w, int h) {
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        ++overlays;
    });
    int id =
        window_->AddEventCallback([&](const SDL_Event& e) { return e.type == SDL_USEREVENT && ++events; });
    RunWindowLoop(*window_, world, [&](World& w) {
        // Each call comes before the frame it leads into.
        EXPECT_EQ(w.frameCount(), calls);
        if (calls == 1) Screenshot::Request(path);
        if (calls == 2) {
            SDL_Event e{};
            e.type = SDL_USEREVENT;
            SDL_PushEvent(&e);
        }
        // The fifth call returns false, and no frame follows it: five calls, but four frames and
        // four overlays.
        return ++calls < 5;
    });
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(world.frameCount(), 4);
    EXPECT_EQ(overlays, 4);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    window_->RemoveEventCallback(id);
}

TEST_F(WindowLoop, AFixedStepAdvancesTheWorldAlikeAndDrawsOneFrameInNPlusScreenshots) {
    World world;
    std::string path = std::string(FURROW_SCREENSHOT_DIR) + "/loop-fixed.png";
    std::filesystem::create_directories(FURROW_SCREENSHOT_DIR);
    std::filesystem::remove(path);
    std::vector<long> drawn;
    window_->SetOverlay([&](int, int) { drawn.push_back(world.frameCount()); });
    int calls = 0;
    RunWindowLoop(
        *window_, world,
        [&](World&) {
            // The fifth call comes before frame 5, which a step of three would leave undrawn.
            if (calls == 4) Screenshot::Request(path);
            return ++calls <= 7;
        },
        LoopOptions{0.25, 3});
    EXPECT_EQ(world.frameCount(), 7);
    EXPECT_DOUBLE_EQ(world.unscaledTime(), 7 * 0.25) << "the machine's speed plays no part";
    // Frames 1, 4 and 7 by the count, and 5 for its screenshot.
    EXPECT_EQ(drawn, (std::vector<long>{1, 4, 5, 7}));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(WindowLoop, ClosingTheWindowEndsTheLoop) {
    World world;
    int frames = 0;
    RunWindowLoop(*window_, world, [&](World&) {
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        // The limit of 100 only stops a loop that ignores SDL_QUIT; the third call still returns
        // true, so the quit event is what ends it.
        return frames < 100;
    });
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(window_->quitRequested());
}

} // namespace
} // namespace furrow::testing
