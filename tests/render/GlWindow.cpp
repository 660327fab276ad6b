/*
 * Opens a window for a test, draws world frames into it and turns the pixels into pictures and
 * average colours. SetUp must succeed before DrawFrame may use window_; when opening fails it
 * leaves the pointer null and skips the test.
 */
#include "tests/render/GlWindow.h"

#include "engine/core/World.h"

#include <filesystem>

// The GL driver, X and the desktop bus keep some allocations for the life
// of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libGLX_mesa.so\nleak:libX11.so\nleak:libdbus-1.so\n"
           "leak:libSDL2\nleak:libEGL_mesa.so\nleak:libgallium\n";
}

namespace furrow::testing {

void GlWindowTest::SetUp() {
    window_ = std::make_unique<Window>();
    WindowOptions opt;
    opt.width = kWidth;
    opt.height = kHeight;
    opt.vsync = false;
    opt.maxFps = 0;
    opt.resizable = false;
    opt.gles = gles();
    std::string error;
    if (!window_->Open(opt, error)) {
        // TearDown still runs after a skip, and its null check relies on this reset.
        window_.reset();
        GTEST_SKIP() << "no display: " << error;
    }
}

void GlWindowTest::TearDown() {
    if (window_) window_->Close();
}

FrameImage GlWindowTest::DrawFrame(World& world) {
    window_->PollEvents();
    world.Frame(1.0 / 60.0);
    // Read before Present, since the back buffer's contents are undefined after a swap.
    FrameImage img = FrameCapture::Read(window_->width(), window_->height());
    window_->Present();
    return img;
}

std::string GlWindowTest::SavePicture(const FrameImage& image, const std::string& name) {
    std::filesystem::create_directories(FURROW_SCREENSHOT_DIR);
    std::string path = std::string(FURROW_SCREENSHOT_DIR) + "/" + name + ".png";
    FrameCapture::WritePng(image, path);
    return path;
}

// The rectangle is half open, so x1 and y1 are left out, and it must lie inside the image because
// indexes are not clipped.
Rgb AverageColor(const FrameImage& image, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            r += p[0], g += p[1], b += p[2];
            ++n;
        }
    // An empty rectangle gives black instead of a division by zero.
    if (n == 0) return {0, 0, 0};
    return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
            static_cast<float>(b / n / 255)};
}

} // namespace furrow::testing
