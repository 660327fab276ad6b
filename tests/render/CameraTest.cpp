/*
 * Checks a camera's projection to and from the screen, its aspect, the choice of main camera and
 * the cull distances by numbers alone, without drawing a frame. The fixture gives a fresh world, a
 * screen of 800 by 600 and one camera at (1, 2, 3), so expected pixels can be worked out by hand.
 * Tests change the camera's fields or transform and ask again, with no update call in between.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class CameraMath : public ::testing::Test {
protected:
    void SetUp() override {
        RenderTexture::SetScreenSize(800, 600);
        GameObject& go = world.CreateObject("cam");
        go.transform().SetPosition({1, 2, 3});
        cam = &go.AddComponent<Camera>();
    }
    World world;
    Camera* cam = nullptr;
};

TEST_F(CameraMath, LooksAlongPlusZWithPlusXOnTheRightAndPlusYUp) {
    struct Case {
        Vector3 offset;
        float dx, dy; // expected sign of the screen offset from the centre
    };
    const Case cases[] = {{{0, 0, 10}, 0, 0},
                          {{3, 0, 10}, 1, 0},
                          {{-3, 0, 10}, -1, 0},
                          {{0, 3, 10}, 0, 1},
                          {{0, -3, 10}, 0, -1}};
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(Vector3{1, 2, 3} + c.offset);
        EXPECT_NEAR(s.z, 10, 1e-3f);
        // Offsets under a thousandth of a pixel count as 0, which absorbs rounding. With 300
        // pixels covering 30 degrees, {3, 0, 10} lands near x = 400 + 3 / 10 * 520 = 556, so dx is
        // 1 and dy is 0.
        auto sign = [](float v) { return std::fabs(v) < 1e-3f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        EXPECT_EQ(sign(s.x - 400), c.dx) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(sign(s.y - 300), c.dy) << c.offset.x << "," << c.offset.y;
    }
    // Turning the camera right by 90 degrees makes +X straight ahead.
    cam->transform().SetEulerAngles({0, 90, 0});
    Vector3 s = cam->WorldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(s.x, 400, 1e-2f);
    EXPECT_NEAR(s.z, 10, 1e-3f);
}

TEST_F(CameraMath, ScreenPointsAndRaysInvertProjection) {
    cam->transform().SetEulerAngles({20, -35, 0});
    for (Vector3 p : {Vector3{4, 1, 20}, Vector3{-6, 5, 12}, Vector3{0, -2, 40}}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR((back - p).magnitude(), 0, 1e-2f);
        Ray r = cam->ScreenPointToRay({s.x, s.y});
        Vector3 toP = (p - r.origin).normalized();
        // Both vectors have unit length, so 1 means the same direction; a ray pointing backwards
        // would give -1.
        EXPECT_NEAR(Vector3::Dot(toP, r.direction), 1, 1e-4f);
    }
    // The field of view: a point at the top edge of the view is fov/2 up.
    Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
    // The two points lie 10 * tan 30 = 5.77 apart, which is 30 degrees seen from the camera, half
    // of a 60 degree vertical view.
    Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
    EXPECT_NEAR(Vector3::Angle(top - cam->transform().position(), centre - cam->transform().position()), 30,
                0.05f);
}

TEST_F(CameraMath, OrthographicSizeIsHalfTheViewHeight) {
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // The camera is at y = 2, so 2 + 5 = 7 is the top edge. Depth has no effect: z is 50 here and
    // 3.5 below.
    Vector3 s = cam->WorldToScreenPoint({1, 7, 50});
    EXPECT_NEAR(s.y, 600, 1e-2f);
    EXPECT_NEAR(cam->WorldToScreenPoint({1 + 5.0f * 800 / 600, 2, 3.5f}).x, 800, 1e-2f);
}

TEST_F(CameraMath, ViewportRectAndTargetSetTheAspectAndPixels) {
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam->pixelWidth(), 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600.0f);
    // The centre of the view lands in the middle of the right half.
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 2, 13}).x, 600, 1e-2f);
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
    // Back to the default rect first: with the right half still set, the aspect would be 128 / 128
    // = 1.
    cam->rect = {};
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraMath, FrustumCornersSpanTheViewAtADistance) {
    auto c = cam->FrustumCorners(10);
    // Bottom left, top left, top right, bottom right.
    EXPECT_LT(c[0].x, c[3].x);
    EXPECT_LT(c[0].y, c[1].y);
    EXPECT_NEAR(c[2].x - c[1].x, c[3].x - c[0].x, 1e-3f);
    for (auto& p : c)
        EXPECT_NEAR(p.z, 13, 1e-3f);
}

TEST_F(CameraMath, MainCameraIsTheTaggedOneElseTheFirstByDepth) {
    GameObject& other = world.CreateObject("other");
    auto& second = other.AddComponent<Camera>();
    // cam was created first, so the lower depth has to decide, not the order of creation.
    second.depth = -1;
    EXPECT_EQ(Camera::main(), &second);
    cam->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraMath, LayerCullDistancesFallBackToTheFarPlane) {
    cam->farClipPlane = 500;
    // One entry per layer. Zero means no distance of its own, and 900 is capped at the far plane's
    // 500.
    cam->layerCullDistances.assign(32, 0);
    cam->layerCullDistances[8] = 60;
    cam->layerCullDistances[9] = 900;
    EXPECT_FLOAT_EQ(cam->CullDistance(8), 60);
    EXPECT_FLOAT_EQ(cam->CullDistance(9), 500);
    EXPECT_FLOAT_EQ(cam->CullDistance(0), 500);
}

} // namespace
} // namespace furrow::testing
