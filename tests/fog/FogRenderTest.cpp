/*
 * Draws a small fogged scene in a GL window and checks the colours of the picture at chosen world
 * points. The FogRender fixture builds the scene and clears the fog before a test draws; At() then
 * projects a world point through the same camera to find the pixels to average. Pictures are saved
 * before the checks, so that a failure message can name the file. The second fixture draws nothing
 * and just builds the fog shaders for GLES.
 */
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/fog/FogOfWar.h"
#include "tests/render/GlWindow.h"
#include "tests/support/FreshApplication.h"

namespace furrow::testing {
namespace {

// Serves as the block's layer and as the bit set in clearFogMask, which is how the clear pass
// picks out the block.
constexpr int kMarkLayer = 17;

// A light grey ground seen from behind and above by a perspective camera
// that carries the fog (128 cells over 128 units), with a circle cleared
// round the origin and a red block on its own layer far out in the fog.
class FogRender : public GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // Without a window no scene is built, and camera_ and fog_ stay null.
        if (!window_) return;
        FreshApplication();
        world_.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 20, 0});
        GameObject& ground = world_.CreateObject("Ground");
        // Half a unit down with a height of 1 puts the top face at y = 0, the height at which the
        // tests sample the ground.
        ground.transform().SetPosition({0, -0.5f, 20});
        ground.transform().SetLocalScale({120, 1, 120});
        ground.AddComponent<MeshFilter>();
        ground.AddComponent<MeshRenderer>().color = Color(0.8f, 0.8f, 0.8f, 1);
        GameObject& block = world_.CreateObject("Block");
        block.SetLayer(kMarkLayer);
        block.transform().SetPosition({20, 1, 40});
        block.transform().SetLocalScale({6, 2, 6});
        block.AddComponent<MeshFilter>();
        block.AddComponent<MeshRenderer>().color = Color::red();
        GameObject& cam = world_.CreateObject("FogCamera");
        cam.transform().SetPosition({0, 12, -14});
        cam.transform().SetEulerAngles({35, 0, 0});
        camera_ = &cam.AddComponent<Camera>();
        camera_->allowFog = false;
        fog_ = &cam.AddComponent<FogOfWar>();
        fog_->fogColor = Color::black();
        // Uploads raise cleared cells to this floor, so 0 keeps the circle fully clear however
        // many frames are drawn.
        fog_->partialFogAmount = 0;
        // Init fills the map with fog, so the circle has to be cleared after it, and the upload
        // has to follow the clearing for the texture to show it.
        fog_->Init();
        fog_->Unfog({0, 0, 0}, 12, 0);
        fog_->UpdateTexture();
    }
    void TearDown() override {
        GlWindowTest::TearDown();
        FreshApplication();
    }
    // The picture's colour around where a world point is drawn.
    Rgb At(const FrameImage& img, Vector3 world) const {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        // Screen points count y upwards from the bottom while picture rows run down from the top:
        // in a picture 600 high, y = 450 is row 150.
        const int x = static_cast<int>(s.x), y = img.height - static_cast<int>(s.y);
        return AverageColor(img, x - 3, y - 3, x + 3, y + 3);
    }

    World world_;
    Camera* camera_ = nullptr;
    FogOfWar* fog_ = nullptr;
};

TEST_F(FogRender, ExploredGroundShowsAndTheRestIsFogged) {
    FrameImage img = DrawFrame(world_);
    const std::string path = SavePicture(img, "fog_perspective");
    // The cleared circle has radius 12; the edge point lies about 42 units from the origin and the
    // block about 45, so both are well inside the fog. The block is sampled at y = 2, its top
    // face.
    const Rgb clear = At(img, {0, 0, 0}), edge = At(img, {-30, 0, 30}), block = At(img, {20, 2, 40});
    // The three channels are added up, so 1.2 stands for an average of 0.4 in each.
    EXPECT_GT(clear.r + clear.g + clear.b, 1.2f) << path;
    EXPECT_LT(edge.r + edge.g + edge.b, 0.1f) << path;
    EXPECT_LT(block.r, 0.1f) << "the block is in full fog " << path;
}

TEST_F(FogRender, TheClearFogPassShowsItsLayersThroughTheFog) {
    fog_->clearFog = true;
    fog_->clearFogMask = 1u << kMarkLayer;
    FrameImage img = DrawFrame(world_);
    const std::string path = SavePicture(img, "fog_clear_pass");
    const Rgb clear = At(img, {0, 0, 0}), edge = At(img, {-30, 0, 30}), block = At(img, {20, 2, 40});
    EXPECT_GT(block.r, 0.5f) << "the block on the clear layer shows through " << path;
    // Grey ground showing through would pass the red check as well; low green proves that it is
    // the red block.
    EXPECT_LT(block.g, 0.2f) << path;
    EXPECT_GT(clear.r + clear.g + clear.b, 1.2f) << path;
    // Ground outside the circle must stay dark, since its layer is not in the mask.
    EXPECT_LT(edge.r + edge.g + edge.b, 0.1f) << path;
    // The temporary camera is gone at the end of the frame.
    world_.Frame(1.0 / 60.0);
    EXPECT_EQ(world_.Find("FogCamera/TempSkyboxFogCamera"), nullptr);
}

// What a phone compiles: both shaders, with every keyword pair the fog sets.
class FogShadersOnPhones : public GlWindowTest {
protected:
    // Makes the base fixture set up GLES, so the shaders are built as their mobile variant.
    bool gles() const override { return true; }
};

TEST_F(FogShadersOnPhones, BuildWithEveryKeywordPair) {
    auto fog = Shader::Find("FogOfWarShader"), clear = Shader::Find("ClearFogShader");
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(clear, nullptr);
    for (const char* camera : {"CAMERA_ORTHOGRAPHIC", "CAMERA_PERSPECTIVE"})
        for (const char* mode : {"MODE2D", "MODE3D"}) {
            // A fresh log for each pair, so that a failure prints the messages of that pair alone.
            std::string log;
            EXPECT_NE(fog->Program({camera, mode}, &log), 0u) << camera << " " << mode << ": " << log;
        }
    std::string log;
    // This shader is built once with no keywords, unlike the four camera and mode pairs above.
    EXPECT_NE(clear->Program({}, &log), 0u) << log;
}

} // namespace
} // namespace furrow::testing
