/*
 * Checks what reaches the draw lists and in which order, without a graphics context. Renderers
 * register with the world's RenderSystem while enabled and active, and Collect turns each into
 * items of a DrawList that Sort then groups into batches. The tests call Collect and Sort
 * themselves, so they can inspect the lists directly.
 */
#include "engine/render/RenderSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace furrow::testing {
namespace {

bool Has(const std::vector<Renderer*>& list, Renderer* r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

TEST(RenderSystem, KeepsEnabledRenderersAndDrawsNothingWithoutAContext) {
    World world;
    GameObject& go = world.CreateObject("box");
    go.AddComponent<MeshFilter>();
    auto& r = go.AddComponent<MeshRenderer>();
    world.CreateObject("cam").AddComponent<Camera>();
    auto& rs = world.Get<RenderSystem>();
    // The renderer is listed as soon as it is added, and toggling it or its object takes effect at
    // once, with no frame in between.
    EXPECT_TRUE(Has(rs.renderers(), &r));
    r.SetEnabled(false);
    EXPECT_FALSE(Has(rs.renderers(), &r));
    r.SetEnabled(true);
    go.SetActive(false);
    EXPECT_FALSE(Has(rs.renderers(), &r));
    go.SetActive(true);
    world.Frame(1.0 / 60);
    EXPECT_EQ(rs.drawCalls(), 0);
    // Removal is checked only after the next frame, and by an empty list, so the pointer to the
    // destroyed renderer is not needed again.
    world.Destroy(&go);
    world.Frame(1.0 / 60);
    EXPECT_TRUE(rs.renderers().empty());
}

TEST(RenderSystem, SceneSettingsReplaceTheDefaults) {
    World world;
    auto& rs = world.Get<RenderSystem>();
    // Taken by value before the scene settings exist, so it can be compared once they are
    // disabled.
    const Color defaultFog = rs.environment().fogColor;
    auto& s = world.CreateObject("settings").AddComponent<RenderSettings>();
    s.settings.fogColor = Color::red();
    EXPECT_EQ(RenderSettings::Current().fogColor, Color::red());
    s.SetEnabled(false);
    EXPECT_EQ(RenderSettings::Current().fogColor, defaultFog);
}

TEST(RenderSystem, EqualMeshesAndMaterialsSortTogether) {
    World world;
    Camera& cam = world.CreateObject("cam").AddComponent<Camera>();
    DrawList list;
    for (int i = 0; i < 6; ++i) {
        GameObject& go = world.CreateObject("r");
        // Shapes alternate, so the unsorted list would have six runs. The colours all differ,
        // which must not split a batch.
        go.AddComponent<MeshFilter>().shape = i % 2 ? "Sphere" : "Cube";
        auto& r = go.AddComponent<MeshRenderer>();
        r.color = Color(i / 6.0f, 0, 0);
        r.Collect(cam, list);
    }
    list.Sort();
    // Two runs: all cubes, then all spheres (or the other way round).
    int runs = 1;
    // Each change of mesh between neighbours starts a new run, counting from one. Starting at
    // index 1 keeps the look back in range.
    for (std::size_t i = 1; i < list.opaque().size(); ++i)
        runs += list.opaque()[i].mesh != list.opaque()[i - 1].mesh;
    EXPECT_EQ(runs, 2);
}

// The batch with the nearest item goes first, each batch near to far: the
// ground far off comes after the sphere in front of it.
TEST(RenderSystem, BatchesGoNearToFarByTheirNearestItem) {
    World world;
    Camera& cam = world.CreateObject("cam").AddComponent<Camera>();
    DrawList list;
    const struct {
        const char* shape;
        float distance;
    } items[] = {{"Cube", 40}, {"Sphere", 12}, {"Cube", 30}, {"Sphere", 5}, {"Cube", 35}};
    for (const auto& item : items) {
        GameObject& go = world.CreateObject("r");
        go.AddComponent<MeshFilter>().shape = item.shape;
        go.AddComponent<MeshRenderer>().Collect(cam, list);
        // Replaces the distance of the item Collect has just appended, so the order depends on the
        // table and not on object positions.
        list.opaque().back().distance = item.distance;
    }
    list.Sort();
    std::vector<float> order;
    for (const DrawItem& d : list.opaque())
        order.push_back(d.distance);
    // The spheres' nearest item is at 5 and the cubes' at 30, so the spheres 5, 12 come first and
    // then the cubes 30, 35, 40.
    EXPECT_EQ(order, (std::vector<float>{5, 12, 30, 35, 40}));
}

TEST(LineRenderer, RibbonIsAsWideAsAskedAndFacesTheCamera) {
    World world;
    GameObject& camObj = world.CreateObject("cam");
    camObj.transform().SetPosition({0, 0, -10});
    Camera& cam = camObj.AddComponent<Camera>();
    auto& line = world.CreateObject("rope").AddComponent<LineRenderer>();
    line.positions = {{-2, 0, 0}, {2, 0, 0}};
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    DrawList list;
    line.Collect(cam, list);
    ASSERT_EQ(list.transparent().size(), 1u);
    Mesh& m = *list.transparent()[0].mesh;
    // The wider end sets the height: 0.6 at x = 2. The ribbon has no depth in z because the camera
    // looks along that axis.
    EXPECT_NEAR(m.boundsMax().y - m.boundsMin().y, 0.6f, 1e-4f);
    EXPECT_NEAR(m.boundsMax().z - m.boundsMin().z, 0, 1e-4f);
    float leftHalf = 0;
    for (auto& v : m.vertices())
        if (v.x < -1.9f) leftHalf = std::max(leftHalf, std::fabs(v.y));
    // Only vertices near x = -2 count here; a start width of 0.2 puts them 0.1 from the centre
    // line.
    EXPECT_NEAR(leftHalf, 0.1f, 1e-4f);
    line.SetPositionCount(1);
    // Collect appends, so the first ribbon must be cleared before checking that a single point
    // draws nothing.
    list.Clear();
    line.Collect(cam, list);
    EXPECT_TRUE(list.transparent().empty());
}

} // namespace
} // namespace furrow::testing
