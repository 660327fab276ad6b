/*
 * Fills a world with a farm that render tests can draw, and hands back its camera.
 * BuildRenderTestScene places the settings, sun and terrain first, then the field, buildings,
 * tractors, sign, dust and rope, and last the camera. Part builds the solid pieces as child
 * objects with a mesh and a colour, and Tractor groups such pieces under one root. Positions,
 * sizes and turns of repeated objects come from loop indexes and Perlin noise, not from a random
 * generator. HillHeight's flat base of 0.12 sets the ground level that the other objects are
 * placed by.
 */
#include "tests/render_scene/RenderTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/TextMesh.h"

#include <memory>

namespace furrow::testing {

namespace {
constexpr float kSize = 240;
constexpr int kRes = 97;

// Position, turn and scale are relative to the parent. A given mesh is shared between parts and
// shape is then ignored; with a null mesh the shape name picks the primitive.
GameObject& Part(World& w, Transform& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                 const std::string& shape, Vector3 pos, Vector3 scale, Color color, Vector3 euler = {}) {
    GameObject& go = w.CreateObject(name, &parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    auto& f = go.AddComponent<MeshFilter>();
    if (mesh)
        f.SetSharedMesh(mesh);
    else
        f.shape = shape;
    go.AddComponent<MeshRenderer>().color = color;
    return go;
}

// A gable roof one unit wide, deep and high over a unit square.
std::shared_ptr<Mesh> RoofMesh() {
    MeshBuilder b;
    Vector3 l0{-0.5f, 0, -0.5f}, r0{0.5f, 0, -0.5f}, t0{0, 1, -0.5f};
    Vector3 l1{-0.5f, 0, 0.5f}, r1{0.5f, 0, 0.5f}, t1{0, 1, 0.5f};
    b.AddQuad(l0, t0, t1, l1, {-1, 1, 0});
    b.AddQuad(r0, r1, t1, t0, {1, 1, 0});
    b.AddTriangle(l0, r0, t0, Vector3::back());
    b.AddTriangle(l1, r1, t1, Vector3::forward());
    return b.Build("Roof");
}

// A tuft of wheat: three leaning blades and golden ears.
std::shared_ptr<Mesh> WheatMesh() {
    MeshBuilder b;
    const Color stem = Color::Hex(0xc9a24a), ear = Color::Hex(0xe8c35e);
    for (int i = 0; i < 3; ++i) {
        // 2.0944 radians is a third of a turn, so the blades point 0, 120 and 240 degrees round.
        float a = i * 2.0944f;
        Vector3 dir{std::cos(a), 0, std::sin(a)};
        Vector3 side{-dir.z, 0, dir.x};
        Vector3 base = dir * 0.05f, top = dir * 0.18f + Vector3{0, 0.8f, 0};
        b.AddTriangle(base - side * 0.05f, base + side * 0.05f, top, dir, stem);
        Vector3 e0 = top - side * 0.04f, e1 = top + side * 0.04f,
                tip = top + dir * 0.05f + Vector3{0, 0.28f, 0};
        // The ear is added twice with opposite normals, so it has a face for either side.
        b.AddTriangle(e0, e1, tip, dir, ear);
        b.AddTriangle(e0, e1, tip, -dir, ear);
    }
    return b.Build("Wheat");
}

// Takes terrain coordinates from 0 to kSize and returns a share of the terrain's height. The noise
// is weighted by farm squared, which is 0 within 55 units of the centre and 1 from 115 on. At 85
// units farm is 0.5, so the noise counts for 0.25 * 0.88 = 0.22 above the base of 0.12.
float HillHeight(float x, float z) {
    // Rolling hills, flattened where the farm stands.
    float n = Mathf::PerlinNoise(x * 0.012f + 3.1f, z * 0.012f + 7.7f) * 0.75f +
              Mathf::PerlinNoise(x * 0.05f, z * 0.05f) * 0.25f;
    float dx = x - kSize * 0.5f, dz = z - kSize * 0.5f;
    float farm = Mathf::Clamp01((std::sqrt(dx * dx + dz * dz) - 55) / 60);
    return 0.12f + n * farm * farm * 0.88f;
}

void Tractor(World& w, Vector3 pos, float yaw, Color body, const std::shared_ptr<Mesh>& cabinRoof) {
    GameObject& root = w.CreateObject("Tractor");
    root.transform().SetPosition(pos);
    root.transform().SetEulerAngles({0, yaw, 0});
    Transform& t = root.transform();
    const Color tyre = Color::Hex(0x2b2b2b), rim = Color::Hex(0xe0b020), glass = Color::Hex(0x9fc4d6);
    Part(w, t, "Body", nullptr, "Cube", {0, 1.0f, 0.4f}, {1.3f, 0.9f, 2.6f}, body);
    Part(w, t, "Hood", nullptr, "Cube", {0, 1.35f, 1.2f}, {1.0f, 0.5f, 1.3f}, body);
    Part(w, t, "Cabin", nullptr, "Cube", {0, 2.1f, -0.3f}, {1.4f, 1.3f, 1.4f}, glass);
    Part(w, t, "Roof", cabinRoof, "", {0, 2.8f, -0.3f}, {1.6f, 0.15f, 1.6f}, body);
    Part(w, t, "Exhaust", nullptr, "Cylinder", {0.35f, 2.1f, 1.5f}, {0.12f, 0.5f, 0.12f}, tyre);
    for (float side : {-1.0f, 1.0f}) {
        // The 90 degree roll lays the cylinder's axis across the tractor. Each wheel's centre
        // height is half its diameter, 0.8 for 1.6 here, so it rests on the ground.
        Part(w, t, "RearWheel", nullptr, "Cylinder", {side * 0.95f, 0.8f, -0.6f}, {1.6f, 0.25f, 1.6f}, tyre,
             {0, 0, 90});
        Part(w, t, "RearRim", nullptr, "Cylinder", {side * 1.2f, 0.8f, -0.6f}, {0.8f, 0.02f, 0.8f}, rim,
             {0, 0, 90});
        Part(w, t, "FrontWheel", nullptr, "Cylinder", {side * 0.8f, 0.5f, 1.6f}, {1.0f, 0.18f, 1.0f}, tyre,
             {0, 0, 90});
    }
}
} // namespace

Camera& BuildRenderTestScene(World& world, const RenderTestSceneCounts& counts) {
    auto& settings = world.CreateObject("RenderSettings").AddComponent<RenderSettings>();
    settings.settings.fogDensity = 0.0045f;

    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({42, -35, 0});
    auto& light = sun.AddComponent<Light>();
    light.color = Color::Hex(0xffe6c4);
    light.intensity = 0.95f;

    // Terrain with the origin in its south-west corner.
    GameObject& ground = world.CreateObject("Terrain");
    ground.transform().SetPosition({-kSize * 0.5f, 0, -kSize * 0.5f});
    auto& terrain = ground.AddComponent<TerrainRenderer>();
    // Heights are stored row by row along z. With 97 samples there are 96 gaps of 2.5 units, so
    // the last sample falls exactly on the edge at 240.
    std::vector<float> h(kRes * kRes);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x)
            h[z * kRes + x] = HillHeight(x * kSize / (kRes - 1), z * kSize / (kRes - 1));
    terrain.size = {kSize, 30, kSize};
    // Gentle hills throw no shadows worth their cost in the shadow map.
    terrain.castShadows = false;
    terrain.SetHeights(kRes, std::move(h));
    // Must match HillHeight's flat base and the terrain height of 30: 0.12 * 30 = 3.6.
    const float groundY = 0.12f * 30;

    // The field: ploughed earth and rows of wheat.
    GameObject& field = world.CreateObject("Field");
    field.transform().SetPosition({0, groundY, 14});
    Part(world, field.transform(), "Soil", nullptr, "Cube", {0, 0, 0}, {36, 0.3f, 36}, Color::Hex(0x8a6a45));
    auto wheat = WheatMesh();
    const int n = counts.plantsPerRow;
    for (int i = 0; i < n * n; ++i) {
        int r = i / n, c = i % n;
        float jx = Mathf::PerlinNoise(r * 0.7f, c * 0.9f) - 0.5f,
              jz = Mathf::PerlinNoise(c * 0.8f, r * 0.6f) - 0.5f;
        // Spreads the plants from about -17 to 17 on soil 36 wide, standing on its top at 0.15.
        // With 40 per row the spacing is 34 / 39, about 0.87; max keeps a single plant from
        // dividing by zero.
        Vector3 p{-17.0f + 34.0f * c / std::max(1, n - 1) + jx * 0.5f, 0.15f,
                  -17.0f + 34.0f * r / std::max(1, n - 1) + jz * 0.5f};
        float s = 1.2f + 0.4f * Mathf::PerlinNoise(r * 0.3f, c * 0.3f);
        // 47 and 360 share no factor, so a yaw repeats only after 360 plants.
        Part(world, field.transform(), "Wheat", wheat, "", p, {s, s, s}, Color::white(),
             {0, (i * 47) % 360 * 1.0f, 0})
            .GetComponent<MeshRenderer>()
            ->castShadows = false;
    }

    // Farm buildings in a ring north and west of the field.
    auto roof = RoofMesh();
    const Color walls[] = {Color::Hex(0xb0413e), Color::Hex(0xe8dcc0), Color::Hex(0xc98b4f),
                           Color::Hex(0xd9d4c7)};
    for (int i = 0; i < counts.buildings; ++i) {
        // With two or more buildings the angle runs from -0.6 to 2.0 radians, measured from +z
        // towards +x, while the radius cycles through 40, 48 and 56.
        float a = -0.6f + 2.6f * i / std::max(1, counts.buildings - 1);
        float rad = 40 + 8 * (i % 3);
        Vector3 pos{std::sin(a) * rad - 10, groundY, std::cos(a) * rad + 14};
        GameObject& b = world.CreateObject("Building");
        b.transform().SetPosition(pos);
        b.transform().SetEulerAngles({0, a * Mathf::Rad2Deg + 90, 0});
        Transform& t = b.transform();
        if (i % 5 == 2) {
            Part(world, t, "Silo", nullptr, "Cylinder", {0, 6, 0}, {4, 6, 4}, Color::Hex(0xc7cdd2));
            Part(world, t, "SiloTop", nullptr, "Cone", {0, 12, 0}, {4.2f, 1.8f, 4.2f}, Color::Hex(0x8d959c));
        } else {
            // Building 1 gets walls 8 wide, 10 deep and 4.5 high; the roof then starts at 4.5 and
            // overhangs by 0.3 on each side.
            float wdt = 6 + 2 * (i % 2), dep = 8 + 2 * (i % 3), ht = 3.5f + (i % 2);
            Color wall = walls[i % 4];
            Part(world, t, "Walls", nullptr, "Cube", {0, ht * 0.5f, 0}, {wdt, ht, dep}, wall);
            Part(world, t, "Roof", roof, "", {0, ht, 0}, {wdt + 0.6f, 2.5f, dep + 0.6f},
                 Color::Hex(0x5a4a42));
            Part(world, t, "Door", nullptr, "Cube", {0, 1.2f, dep * 0.5f}, {2.2f, 2.4f, 0.1f},
                 Color::Hex(0x6b4a32));
        }
    }

    const Color paints[] = {Color::Hex(0x3f8f3a), Color::Hex(0xc23b2a), Color::Hex(0x2f6fb0)};
    for (int i = 0; i < counts.vehicles; ++i)
        Tractor(world, {-22.0f + 7.5f * i, groundY, -8.0f - 2.5f * (i % 2)}, 20.0f + 25 * i, paints[i % 3],
                PrimitiveMesh::Shared("Cube"));

    // A sign by the field, dust behind the first tractor, a tow rope between the last two.
    GameObject& sign = world.CreateObject("Sign");
    sign.transform().SetPosition({-16, groundY, -14});
    sign.transform().SetEulerAngles({0, 30, 0});
    Part(world, sign.transform(), "Post", nullptr, "Cube", {0, 1.2f, 0.1f}, {0.2f, 2.4f, 0.2f},
         Color::Hex(0x6b4a32));
    Part(world, sign.transform(), "Board", nullptr, "Cube", {0, 2.6f, 0.1f}, {5.2f, 1.6f, 0.1f},
         Color::Hex(0xf0e6cc));
    GameObject& label = world.CreateObject("Label", &sign.transform());
    // The board's front face is at z 0.1 - 0.05 = 0.05, so the text floats 0.07 before it and does
    // not fight it for depth.
    label.transform().SetLocalPosition({0, 2.6f, -0.02f});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "Ферма «Колос»\nFurrow\u2019s farm";
    text.characterSize = 0.55f;
    text.color = Color::Hex(0x3a2a1a);
    text.sortingOrder = 10;

    GameObject& dust = world.CreateObject("Dust");
    dust.transform().SetPosition({-22, groundY + 0.4f, -10});
    dust.transform().SetEulerAngles({-20, 200, 0});
    auto& ps = dust.AddComponent<ParticleSystem>();
    ps.emissionRate = 40;
    ps.gravity = {0, 0.3f, 0};
    ps.Play();
    // Runs two seconds ahead, so the dust is already under way when the first frame is drawn.
    for (int i = 0; i < 60; ++i)
        ps.Simulate(1.0f / 30);

    if (counts.vehicles >= 2) {
        GameObject& rope = world.CreateObject("Rope");
        auto& line = rope.AddComponent<LineRenderer>();
        // Repeats the x formula of the tractor loop and must change with it. For six tractors a is
        // 8 and b is 15.5, so the rope spans 8.5 to 15.
        const float a = -22.0f + 7.5f * (counts.vehicles - 2), b = -22.0f + 7.5f * (counts.vehicles - 1);
        line.positions = {{a + 0.5f, groundY + 0.9f, -9.5f}, {b - 0.5f, groundY + 0.9f, -9.5f}};
        line.startWidth = line.endWidth = 0.08f;
        line.color = Color::Hex(0xd8c9a0);
    }

    GameObject& camObj = world.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({-34, groundY + 16, -40});
    camObj.transform().LookAt({0, groundY, 6});
    auto& cam = camObj.AddComponent<Camera>();
    cam.farClipPlane = 600;
    // The camera belongs to the world, so the reference is good only while the world lives.
    return cam;
}

} // namespace furrow::testing
