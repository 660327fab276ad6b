#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/GlWindow.h"

namespace furrow::testing {
namespace {

GameObject& Shape(World& w, const char* shape, Vector3 pos, Vector3 scale, Color c) {
    GameObject& go = w.CreateObject(shape);
    go.transform().SetPosition(pos);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshFilter>().shape = shape;
    go.AddComponent<MeshRenderer>().color = c;
    return go;
}

// A grey ground, a red cube straight ahead and a blue sphere to the right,
// seen from behind and above.
class Placement : public GlWindowTest {
protected:
    void Build(World& w) {
        GameObject& sun = w.CreateObject("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        Shape(w, "Plane", {0, 0, 0}, {4, 1, 4}, Color::Hex(0x808080));
        cube = &Shape(w, "Cube", {0, 1, 0}, {2, 2, 2}, Color::Hex(0xff2020));
        sphere = &Shape(w, "Sphere", {4, 1, 0}, {2, 2, 2}, Color::Hex(0x2040ff));
        GameObject& c = w.CreateObject("Camera");
        c.transform().SetPosition({0, 4, -10});
        c.transform().LookAt({0, 1, 0});
        camera = &c.AddComponent<Camera>();
    }
    GameObject* cube = nullptr;
    GameObject* sphere = nullptr;
    Camera* camera = nullptr;
};

bool Reddish(Rgb c) { return c.r > 0.3f && c.r > 2 * c.g && c.r > 2 * c.b; }
bool Bluish(Rgb c) { return c.b > 0.3f && c.b > 1.5f * c.r && c.b > 1.2f * c.g; }

// Where the camera projects a point, as image rows from the top.
Rgb Around(const FrameImage& img, const Camera& cam, Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
    return AverageColor(img, x - 3, y - 3, x + 4, y + 4);
}

TEST_F(Placement, ObjectsAppearWhereTheCameraProjectsThem) {
    World world;
    Build(world);
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "placement");
    EXPECT_TRUE(Reddish(Around(img, *camera, {0, 1, 0}))) << path;
    EXPECT_TRUE(Bluish(Around(img, *camera, {4, 1, 0}))) << path;
    // +X is on the right of the screen.
    EXPECT_GT(camera->WorldToScreenPoint({4, 1, 0}).x, kWidth / 2.0f);
    // Nothing red or blue far left of the cube.
    Rgb left = Around(img, *camera, {-4, 0.01f, 0});
    EXPECT_FALSE(Reddish(left) || Bluish(left)) << path;
}

TEST_F(Placement, DisabledRendererAndCulledLayerDrawNothing) {
    World world;
    Build(world);
    cube->GetComponent<MeshRenderer>()->SetEnabled(false);
    sphere->SetLayer(5);
    camera->cullingMask &= ~LayerMask::Of(5);
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "placement_hidden");
    EXPECT_FALSE(Reddish(Around(img, *camera, {0, 1, 0}))) << path;
    EXPECT_FALSE(Bluish(Around(img, *camera, {4, 1, 0}))) << path;
}

TEST_F(Placement, SunCastsShadowOnTheGround) {
    World world;
    Build(world);
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "placement_shadow");
    // The sun shines towards +X+Z: the ground just right of and behind the
    // cube is in its shadow, the ground as far to its left is not.
    Vector3 shadow{1.5f, 0, 2}, lit{-2.5f, 0, 2};
    Rgb shaded = Around(img, *camera, shadow);
    Rgb open = Around(img, *camera, lit);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, 0.8f * (open.r + open.g + open.b)) << path;
}

TEST_F(Placement, PointLightBrightensTheGroundWithinItsRange) {
    World world;
    Build(world);
    // Night: no sun, a headlight low over the ground left of the cube.
    world.Find("Sun")->GetComponent<Light>()->intensity = 0;
    GameObject& lamp = world.CreateObject("Headlight");
    lamp.transform().SetPosition({-3, 0.5f, -2});
    auto& point = lamp.AddComponent<Light>();
    point.type = LightType::Point;
    point.range = 3;
    point.intensity = 2;
    point.color = Color::white();
    FrameImage img = DrawFrame(world);
    std::string path = SavePicture(img, "point_light");
    Rgb near = Around(img, *camera, {-3, 0, -2});
    Rgb far = Around(img, *camera, {3, 0, -3});
    EXPECT_GT(near.r + near.g + near.b, 1.5f * (far.r + far.g + far.b)) << path;
    // Out of range the light adds nothing.
    point.range = 0.2f;
    FrameImage dark = DrawFrame(world);
    Rgb nearDark = Around(dark, *camera, {-3, 0, -2});
    EXPECT_NEAR(nearDark.r + nearDark.g + nearDark.b, far.r + far.g + far.b, 0.05f) << path;
}

} // namespace
} // namespace furrow::testing
