#pragma once
#include "app/window/Window.h"
#include "engine/render/FrameCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace furrow {
class World;
}

namespace furrow::testing {

// A small real window for tests that draw. Without a display (no X server,
// no GL 3.3) the test is skipped; CI runs these under Xvfb with Mesa.
class GlWindowTest : public ::testing::Test {
public:
    static constexpr int kWidth = 640, kHeight = 360;

protected:
    void SetUp() override;
    // The window's GL dialect; a test fixture may ask for GLES.
    virtual bool gles() const { return false; }
    void TearDown() override;
    // One world frame and the swap; returns the back buffer as drawn.
    FrameImage DrawFrame(World& world);
    // Keeps the picture next to the test binary for a human to look at.
    static std::string SavePicture(const FrameImage& image, const std::string& name);

    std::unique_ptr<Window> window_;
};

// Average colour of a rectangle of the image, in 0..1 (rows from the top).
struct Rgb {
    float r, g, b;
};
Rgb AverageColor(const FrameImage& image, int x0, int y0, int x1, int y1);

} // namespace furrow::testing
