#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/render/GlWindow.h"
#include "tests/render_scene/RenderTestScene.h"

namespace furrow::testing {
namespace {

using FarmScene = GlWindowTest;

// The same scene drawn through an OpenGL ES 3.0 context, as on a phone.
class FarmSceneGles : public GlWindowTest {
    bool gles() const override { return true; }
};

void ExpectSkyAboveGround(const FrameImage& img, const std::string& path) {
    ASSERT_EQ(img.width, GlWindowTest::kWidth) << path;
    Rgb top = AverageColor(img, 0, 0, img.width, 20);
    Rgb bottom = AverageColor(img, 0, img.height - 20, img.width, img.height);
    // Sky: bright and blue-ish. Ground: darker, more green or brown than blue.
    EXPECT_GT(top.b, top.r) << path;
    EXPECT_GT(top.b, 0.5f) << path;
    EXPECT_GT(bottom.g, bottom.b) << path;
    EXPECT_LT(bottom.b, top.b) << path;
}

TEST_F(FarmScene, SkyAboveGroundBelow) {
    World world;
    BuildRenderTestScene(world);
    DrawFrame(world);
    FrameImage img = DrawFrame(world);
    ExpectSkyAboveGround(img, SavePicture(img, "farm"));
}

TEST_F(FarmSceneGles, SkyAboveGroundBelow) {
    World world;
    BuildRenderTestScene(world);
    DrawFrame(world);
    FrameImage img = DrawFrame(world);
    ExpectSkyAboveGround(img, SavePicture(img, "farm_gles"));
}

TEST_F(FarmScene, FieldAndTractorsShowWhereTheyStand) {
    World world;
    Camera& cam = BuildRenderTestScene(world);
    // Down low by the tractors, looking across the field.
    cam.transform().SetPosition({-30, 7, -24});
    cam.transform().LookAt({-8, 3, -6});
    DrawFrame(world);
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "farm_close");
    auto at = [&](Vector3 p) {
        Vector3 s = cam.WorldToScreenPoint(p);
        int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
        return AverageColor(img, x - 2, y - 2, x + 3, y + 3);
    };
    // The field is wheat and soil: warm, red over blue.
    Rgb field = at(world.Find("Field")->transform().position() + Vector3{-8, 0.5f, -10});
    EXPECT_GT(field.r, field.b + 0.1f) << path;
    // The first tractor's body is its green paint.
    Rgb body = at(world.Find("Tractor/Body")->transform().position());
    EXPECT_GT(body.g, body.r) << path;
    EXPECT_GT(body.g, body.b) << path;
}

} // namespace
} // namespace furrow::testing
