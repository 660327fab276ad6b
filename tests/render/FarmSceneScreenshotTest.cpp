#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/render/GlWindow.h"
#include "tests/render_scene/RenderTestScene.h"

namespace furrow {
namespace {

using FarmScene = GlWindowTest;

TEST_F(FarmScene, SkyAboveGroundBelow) {
    World world;
    BuildRenderTestScene(world);
    FrameImage img = DrawFrame(world);
    img = DrawFrame(world);
    std::string path = SavePicture(img, "farm");
    ASSERT_EQ(img.width, kWidth) << path;
    Rgb top = AverageColor(img, 0, 0, kWidth, 20);
    Rgb bottom = AverageColor(img, 0, kHeight - 20, kWidth, kHeight);
    // Sky: bright and blue-ish. Ground: darker, more green or brown than blue.
    EXPECT_GT(top.b, top.r) << path;
    EXPECT_GT(top.b, 0.5f) << path;
    EXPECT_GT(bottom.g, bottom.b) << path;
    EXPECT_LT(bottom.b, top.b) << path;
}

} // namespace
} // namespace furrow
