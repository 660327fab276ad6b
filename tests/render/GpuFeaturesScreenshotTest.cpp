/*
 * Draws small scenes in a real window and judges the result by average colours or pixel counts
 * rather than by comparing whole pictures. A typical test builds a world, changes a few settings,
 * calls DrawFrame, which renders and reads back the pixels, and saves the picture so that a failed
 * check can name its path. Regions are sampled with a margin around edges, which keeps the limits
 * loose enough for differences between drivers. The active render target and the graphics quality
 * are set through static calls, so tests that change them have to think of what comes after.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Immediate.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Screenshot.h"
#include "tests/render/GlWindow.h"

#include <filesystem>

namespace furrow::testing {
namespace {

// A camera looking along +Z at a red cube, over a black background.
class GpuFeatures : public GlWindowTest {
protected:
    // The camera keeps its default transform, so the cube 5 units along +Z is in the middle of the
    // picture. The sun points down and forward, which lights the face the camera sees. Tests find
    // the cube and the sun by name to switch them off or change them.
    Camera& Scene(World& w) {
        w.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({30, 20, 0});
        GameObject& cube = w.CreateObject("Cube");
        cube.transform().SetPosition({0, 0, 5});
        cube.AddComponent<MeshFilter>();
        cube.AddComponent<MeshRenderer>().color = Color::red();
        Camera& cam = w.CreateObject("Camera").AddComponent<Camera>();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color::black();
        return cam;
    }
    static std::shared_ptr<Texture> Solid(Color c) {
        auto t = std::make_shared<Texture>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                t->SetPixel(x, y, c);
        t->Apply();
        return t;
    }
};

// An 8 by 8 block around the middle. In a 640 by 360 picture that is columns 316 to 323 and rows
// 176 to 183.
Rgb Centre(const FrameImage& img) {
    return AverageColor(img, img.width / 2 - 4, img.height / 2 - 4, img.width / 2 + 4, img.height / 2 + 4);
}

TEST_F(GpuFeatures, RenderImageCallbacksChainIntoTheWindow) {
    World world;
    Camera& cam = Scene(world);
    auto green = Solid(Color::green());
    // Starts black, so the check for red below also fails if the callback did not run.
    Rgb seenBySource{};
    cam.AddRenderImage([&](RenderTexture& src, RenderTexture* dst) {
        // The source holds the camera's picture: the red cube in the middle.
        RenderTexture::SetActive(&src);
        seenBySource = Centre(FrameCapture::Read(src.width(), src.height()));
        // The camera's picture is dropped here on purpose: a window that ends up green shows that
        // this output became the next callback's source.
        Graphics::Blit(*green, dst);
    });
    cam.AddRenderImage([](RenderTexture& src, RenderTexture* dst) {
        // Sampling a texture while drawing into it is undefined in GL, so two links of the chain
        // need different targets.
        EXPECT_NE(dst, &src);
        Graphics::Blit(src, dst);
    });
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "render_image");
    EXPECT_GT(seenBySource.r, 0.3f);
    EXPECT_LT(seenBySource.g, 0.1f);
    // The average covers the whole window, so a strip the blit left uncovered would pull green
    // below the limit.
    Rgb all = AverageColor(img, 0, 0, img.width, img.height);
    EXPECT_GT(all.g, 0.95f) << path;
    EXPECT_LT(all.r, 0.05f) << path;
}

TEST_F(GpuFeatures, CamerasWithViewportsLayerInDepthOrderOffscreenOrNot) {
    World world;
    Camera& main = Scene(world);
    // Without the cube each half is one flat colour, and an average over it is enough.
    world.Find("Cube")->SetActive(false);
    main.backgroundColor = Color::green();
    // Right half: blue, drawn offscreen because it asks for depth.
    Camera& side = world.CreateObject("Side").AddComponent<Camera>();
    side.depth = 1;
    side.rect = {0.5f, 0, 0.5f, 1};
    side.clearFlags = CameraClearFlags::SolidColor;
    side.backgroundColor = Color::blue();
    side.depthTextureMode = DepthTextureMode::Depth;
    // Over everything, a camera that only clears depth keeps what is there.
    Camera& overlay = world.CreateObject("Overlay").AddComponent<Camera>();
    // This camera keeps the default rect, so if its offscreen picture started out empty, it would
    // wipe both halves.
    overlay.depth = 2;
    overlay.clearFlags = CameraClearFlags::Depth;
    overlay.depthTextureMode = DepthTextureMode::Depth;
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "viewports");
    // Four pixels on both sides of the seam at x = 320 are left out: this part ends before 316 and
    // the right one starts at 324.
    Rgb left = AverageColor(img, 0, 0, kWidth / 2 - 4, kHeight);
    Rgb right = AverageColor(img, kWidth / 2 + 4, 0, kWidth, kHeight);
    EXPECT_GT(left.g, 0.95f) << path;
    EXPECT_LT(left.b, 0.05f) << path;
    EXPECT_GT(right.b, 0.95f) << path;
    EXPECT_LT(right.g, 0.05f) << path;
}

TEST_F(GpuFeatures, CameraDrawsIntoItsTargetTextureAndATextureCopiesIt) {
    World world;
    Camera& cam = Scene(world);
    cam.targetTexture = std::make_shared<RenderTexture>(64, 64);
    // The window gets a camera that sees nothing.
    Camera& blank = world.CreateObject("Blank").AddComponent<Camera>();
    blank.clearFlags = CameraClearFlags::SolidColor;
    blank.backgroundColor = Color::black();
    // A mask of 0 selects no layer, so the cube stays out of the window though this camera stands
    // where the first one does.
    blank.cullingMask = 0;
    FrameImage window = DrawFrame(world);
    // Nothing reached the window; the target holds the cube.
    EXPECT_LT(Centre(window).r, 0.05f);
    // ReadPixels takes its pixels from the active target, so the texture must be active before the
    // copy. It is set back to null afterwards so that later reads do not come from it.
    RenderTexture::SetActive(cam.targetTexture.get());
    Texture copy(64, 64);
    copy.ReadPixels(0, 0, 64, 64);
    RenderTexture::SetActive(nullptr);
    // The corner shows that the target was cleared to black around the cube and not simply filled
    // with red.
    Color mid = copy.GetPixel(32, 32), corner = copy.GetPixel(1, 1);
    EXPECT_GT(mid.r, 0.3f);
    EXPECT_LT(mid.g, 0.1f);
    EXPECT_LT(corner.r, 0.05f);
}

TEST_F(GpuFeatures, TexturesFromBytesAndImmediateQuadsDraw) {
    // One-channel textures, left texel 0 and right texel 255, point filtered,
    // drawn blended over the camera's black picture.
    struct Case {
        TextureFormat format;
        // The colour expected where the texel is 255. R8 feeds the red channel alone, while Alpha8
        // draws white with the texel as its opacity.
        Rgb right;
    };
    const Case cases[] = {{TextureFormat::R8, {1, 0, 0}}, {TextureFormat::Alpha8, {1, 1, 1}}};
    for (const Case& c : cases) {
        World world;
        Camera& cam = Scene(world);
        world.Find("Cube")->SetActive(false);
        auto tex = std::make_shared<Texture>(2, 1, c.format);
        const std::uint8_t bytes[] = {0, 255};
        // Two texels of one byte need 2 bytes; a size of 1 is refused.
        ASSERT_TRUE(tex->LoadRawTextureData(bytes, 2));
        ASSERT_FALSE(tex->LoadRawTextureData(bytes, 1));
        // Linear filtering would blend the two texels into a ramp. Point filtering gives two flat
        // halves that can be averaged.
        tex->filterMode = FilterMode::Point;
        tex->Apply();
        // tex is captured by reference, so the callback may run only while this pass of the loop
        // lasts.
        cam.AddRenderImage([&](RenderTexture& src, RenderTexture* dst) {
            // The black picture has to be in dst first, because the quad is blended over it.
            Graphics::Blit(src, dst);
            Material quad("Sprite");
            quad.EnableKeyword("NO_FOG");
            quad.zTest = false;
            quad.SetTexture("_MainTex", tex);
            // As the fog of war does it: pass first, then the ortho matrix.
            Immediate::PushMatrix();
            quad.SetPass(0);
            Immediate::LoadOrtho();
            Immediate::Begin(Immediate::Mode::Quads);
            // A texture coordinate applies to the vertex that follows it. Here both run from 0 to
            // 1 over the full target, so x = 0.25 reads the left texel and x = 0.75 the right one.
            Immediate::TexCoord(0, 0);
            Immediate::Vertex(0, 0, 0);
            Immediate::TexCoord(0, 1);
            Immediate::Vertex(0, 1, 0);
            Immediate::TexCoord(1, 1);
            Immediate::Vertex(1, 1, 0);
            Immediate::TexCoord(1, 0);
            Immediate::Vertex(1, 0, 0);
            Immediate::End();
            Immediate::PopMatrix();
        });
        FrameImage img = DrawFrame(world);
        std::string path =
            SavePicture(img, c.format == TextureFormat::R8 ? "immediate_r8" : "immediate_alpha8");
        Rgb left = AverageColor(img, 10, 10, img.width / 2 - 10, img.height - 10);
        Rgb right = AverageColor(img, img.width / 2 + 10, 10, img.width - 10, img.height - 10);
        // Both formats leave this half black: a zero in R8 is black itself, and a zero in Alpha8
        // is fully transparent over black.
        EXPECT_LT(left.r + left.g + left.b, 0.05f) << path;
        EXPECT_NEAR(right.r, c.right.r, 0.05f) << path;
        EXPECT_NEAR(right.g, c.right.g, 0.05f) << path;
        EXPECT_NEAR(right.b, c.right.b, 0.05f) << path;
    }
}

TEST_F(GpuFeatures, TextMeshPutsInkWhereTheTextIs) {
    World world;
    Camera& cam = Scene(world);
    world.Find("Cube")->SetActive(false);
    cam.backgroundColor = Color::Hex(0x202020);
    GameObject& label = world.CreateObject("Label");
    label.transform().SetPosition({0, 0, 6});
    auto& text = label.AddComponent<TextMesh>();
    // The Cyrillic letters and the curly apostrophe take several bytes in UTF-8, and the line
    // break asks for a second row.
    text.text = "Свинья\ndon\u2019t";
    text.color = Color::white();
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "text");
    // Ink in the middle band, none near the edges.
    int inkMiddle = 0, inkEdge = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Red alone is enough, since the text is white and the background grey. The background
            // is 0x20 = 32, far below the limit of 160.
            bool ink = img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4] > 160;
            // The band is columns 161 to 479 and rows 91 to 269. Ink outside it would mean text
            // that is too large or off centre.
            bool middle =
                std::abs(x - img.width / 2) < img.width / 4 && std::abs(y - img.height / 2) < img.height / 4;
            (middle ? inkMiddle : inkEdge) += ink;
        }
    EXPECT_GT(inkMiddle, 500) << path;
    EXPECT_EQ(inkEdge, 0) << path;
}

TEST_F(GpuFeatures, BillboardSpritesTurnToTheCameraFlatOnesDoNot) {
    World world;
    Scene(world);
    world.Find("Cube")->SetActive(false);
    auto make = [&](float x, bool billboard) -> SpriteRenderer& {
        GameObject& go = world.CreateObject("Sprite");
        go.transform().SetPosition({x, 0, 5});
        // Edge on to the camera.
        go.transform().SetEulerAngles({0, 90, 0});
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.SetSprite(Solid(Color::yellow()));
        sr.billboard = billboard;
        sr.size = {1.5f, 1.5f};
        return sr;
    };
    Camera& cam = *Camera::main();
    make(-1.2f, true);
    make(1.2f, false);
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "sprites");
    auto at = [&](Vector3 p) {
        Vector3 sp = cam.WorldToScreenPoint(p);
        // Screen y counts up from the bottom and image rows count down from the top, hence the
        // flip: y = 180 of 360 becomes row 179.
        int x = static_cast<int>(sp.x), y = img.height - 1 - static_cast<int>(sp.y);
        return AverageColor(img, x - 5, y - 5, x + 6, y + 6);
    };
    // The flat sprite is sampled 0.3 beside its centre. That misses its thin edge, but lies within
    // the half width of 0.75 it would cover if it had turned to the camera.
    Rgb facing = at({-1.2f, 0, 5}), edgeOn = at({1.5f, 0, 5});
    EXPECT_GT(facing.r, 0.8f) << path;
    EXPECT_GT(facing.g, 0.8f) << path;
    EXPECT_LT(edgeOn.r + edgeOn.g, 0.1f) << path;
}

TEST_F(GpuFeatures, AFlatLitCameraShowsColoursAsTheyAreAtNight) {
    World world;
    Camera& cam = Scene(world);
    // Night: no sun to speak of and a dark blue ambient.
    world.Find("Sun")->GetComponent<Light>()->intensity = 0.02f;
    auto& night = world.CreateObject("Night").AddComponent<RenderSettings>();
    night.settings.ambientLight = Color(0.05f, 0.05f, 0.12f, 1);
    // Fog would mix its own colour into the cube and blur the comparison.
    night.settings.fog = false;
    // Measured before flatLight is set, so the two frames differ in that one switch.
    const Rgb dark = Centre(DrawFrame(world));
    cam.flatLight = true;
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "flat_light");
    const Rgb flat = Centre(img);
    EXPECT_LT(dark.r, 0.15f) << path;
    EXPECT_GT(flat.r, 0.6f) << path;
    EXPECT_LT(flat.g, 0.1f) << path;
}

TEST_F(GpuFeatures, SkyboxMaterialReplacesTheGradient) {
    World world;
    Camera& cam = Scene(world);
    cam.clearFlags = CameraClearFlags::Skybox;
    // A negative pitch looks up. With a 60 degree view the picture reaches from 30 degrees above
    // the horizon to straight overhead, so the cube is out of sight and the top rows are sky.
    cam.transform().SetEulerAngles({-60, 0, 0});
    FrameImage plain = DrawFrame(world);
    auto sky = std::make_shared<Material>("Sky");
    sky->SetColor("_Tint", Color(1, 0.2f, 0.2f));
    // Set after the plain frame, which serves as the gradient to compare with.
    world.Get<RenderSystem>().environment().skybox = sky;
    FrameImage tinted = DrawFrame(world);
    std::string path = SavePicture(tinted, "skybox");
    Rgb a = AverageColor(plain, 0, 0, kWidth, 40), b = AverageColor(tinted, 0, 0, kWidth, 40);
    EXPECT_GT(a.b, a.r) << path;
    EXPECT_GT(b.r, 2 * b.b) << path;
}

// Looking straight down at a white floor with a cube 2 m over it, the sun
// low in the south: the cube's shadow falls north of it, at low quality not
// at all. Medium draws the map every other frame; the frame between shows
// the same shadow.
TEST_F(GpuFeatures, SunShadowsFollowTheGraphicsQuality) {
    World world;
    // Light falling at 60 degrees moves a shadow 2 / tan 60 = 1.15 m north for a height of 2 m.
    // From 10 m up that is about 36 pixels above the picture's middle.
    world.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({60, 0, 0});
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetLocalScale({20, 0.1f, 20});
    floor.AddComponent<MeshFilter>();
    floor.AddComponent<MeshRenderer>().color = Color::white();
    GameObject& cube = world.CreateObject("Cube");
    cube.transform().SetPosition({0, 2, 0});
    cube.AddComponent<MeshFilter>();
    cube.AddComponent<MeshRenderer>();
    Camera& cam = world.CreateObject("Camera").AddComponent<Camera>();
    cam.transform().SetPosition({0, 10, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    // North of the cube, where its shadow falls; the open floor to the west.
    auto shade = [](const FrameImage& img) {
        Rgb shadow = AverageColor(img, kWidth / 2 - 10, 128, kWidth / 2 + 10, 140);
        Rgb open = AverageColor(img, 100, 128, 120, 140);
        return (shadow.r + shadow.g + shadow.b) / (open.r + open.g + open.b);
    };
    const struct {
        GraphicsQuality quality;
        bool shadow;
        const char* name;
    } cases[] = {{GraphicsQuality::Low, false, "shadow_low"},
                 {GraphicsQuality::Medium, true, "shadow_medium"},
                 {GraphicsQuality::High, true, "shadow_high"}};
    for (const auto& c : cases) {
        QualitySettings::Set(c.quality);
        // Two frames in a row are checked so that at Medium one of them has to reuse the map. Both
        // save under one name, so the second picture replaces the first.
        for (int frame = 0; frame < 2; ++frame) {
            FrameImage img = DrawFrame(world);
            std::string path = SavePicture(img, c.name);
            if (c.shadow)
                EXPECT_LT(shade(img), 0.85f) << path << " frame " << frame;
            else
                EXPECT_GT(shade(img), 0.97f) << path;
        }
    }
    // The quality was set by static calls and does not end with the world. The checks above are
    // EXPECT, so this line is reached even after one fails.
    PlayerPrefs::ResetClassState();
}

TEST_F(GpuFeatures, RequestedScreenshotIsWrittenAtTheNextPresent) {
    World world;
    Scene(world);
    std::string path = std::string(FURROW_SCREENSHOT_DIR) + "/requested.png";
    std::filesystem::create_directories(FURROW_SCREENSHOT_DIR);
    // A picture left by an earlier run would otherwise pass for the new one. Removing a file that
    // does not exist is no error.
    std::filesystem::remove(path);
    Screenshot::Request(path);
    EXPECT_TRUE(Screenshot::pending());
    // The request stays pending until the Present at the end of this frame.
    DrawFrame(world);
    EXPECT_FALSE(Screenshot::pending());
    auto img = Texture::FromFile(path);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), kWidth);
    EXPECT_EQ(img->height(), kHeight);
    // stb loads bottom row first: the middle of the picture is the cube.
    Color mid = img->GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(mid.r, 0.3f);
    EXPECT_LT(mid.g, 0.1f);
}

} // namespace
} // namespace furrow::testing
