/*
 * Builds the stock shapes as triangle meshes from loops over axes, ring segments and bands. The
 * shapes other than Box hand their corners to a MeshBuilder, which returns the mesh; Box fills its
 * own vertex and index arrays so that neighbouring cells of a face share vertices. The shared
 * lookups normalise the name, build a mesh on first request and return that same mesh afterwards,
 * so a change made to it shows wherever it is used.
 */
#include "engine/render/PrimitiveMesh.h"

#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

namespace furrow {

namespace {
Vector3 Centroid(Vector3 a, Vector3 b, Vector3 c) { return (a + b + c) / 3.0f; }

// A ring of points at height y, radius r.
Vector3 OnRing(int i, int segments, float r, float y) {
    // Point i equal to segments comes round to point 0, up to rounding, so callers can pass s + 1
    // without wrapping. With 12 segments, point 3 sits at 90 degrees: x about 0, z equal to r.
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(a) * r, y, std::sin(a) * r};
}

// Latitude-longitude band between two heights of a sphere of radius r whose
// centre is lifted by yOffset (the capsule's caps).
void SphereBands(MeshBuilder& b, int segments, int ringFrom, int ringTo, int rings, float r, float yOffset,
                 Vector3 centre) {
    // Theta runs from 0 at the top pole to PI at the bottom. The parameter rings counts the whole
    // sphere even when only some bands are drawn, because the angles are measured against it: of 8
    // rings, ring 4 starts at the equator.
    for (int ring = ringFrom; ring < ringTo; ++ring) {
        float t0 = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        float t1 = Mathf::PI * static_cast<float>(ring + 1) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            auto p = [&](float theta, int seg) {
                Vector3 q = OnRing(seg, segments, r * std::sin(theta), r * std::cos(theta));
                return Vector3{q.x, q.y + yOffset, q.z};
            };
            Vector3 a = p(t0, s), bb = p(t0, s + 1), c = p(t1, s + 1), d = p(t1, s);
            // At the top pole a and bb coincide, at the bottom pole c and d, so the triangle
            // without area is left out there. A sphere of 12 segments and 8 rings has 12 * (16 -
            // 2) = 168 triangles.
            if (ring != 0) b.AddTriangle(a, bb, c, Centroid(a, bb, c) - centre);
            if (ring != rings - 1) b.AddTriangle(a, c, d, Centroid(a, c, d) - centre);
        }
    }
}
} // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Cube() {
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n{}, u{}, v{};
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            // Corners go round in the same order on both signs, so n is what tells the two
            // opposite faces apart for the builder.
            Vector3 c = n * 0.5f;
            b.AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> PrimitiveMesh::Box(Vector3 size, float cellSize) {
    auto cells = [&](float length) {
        // The negated test also catches NaN, which gets one cell like zero and negative sizes.
        if (!(cellSize > 0)) return 1;
        // The small subtraction keeps rounding from adding a cell: a ratio of 20.00001 gives 20
        // cells, not 21. A side of length zero still gets one.
        return std::clamp(static_cast<int>(std::ceil(length / cellSize - 1e-4f)), 1, kMaxCells);
    };
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            Vector3 n{}, u{}, v{};
            n[axis] = sign;
            u[ua] = size[ua];
            v[va] = size[va];
            Vector3 corner = n * (size[axis] * 0.5f) - u * 0.5f - v * 0.5f;
            int nu = cells(size[ua]), nv = cells(size[va]);
            // Each face starts its own block of vertices, so the box's edges keep a separate
            // normal for each face.
            int first = static_cast<int>(vertices.size());
            for (int j = 0; j <= nv; ++j)
                for (int i = 0; i <= nu; ++i) {
                    vertices.push_back(corner + u * (static_cast<float>(i) / nu) +
                                       v * (static_cast<float>(j) / nv));
                    normals.push_back(n);
                }
            // Cross(u, v) points along +axis: flip the winding on the negative side.
            bool flip = sign < 0;
            for (int j = 0; j < nv; ++j)
                for (int i = 0; i < nu; ++i) {
                    // A row holds nu + 1 vertices, so d lies one row beyond a, and c follows d.
                    // With nu 2, the cell at i 1, j 1 uses 4, 5, 8 and 7, counted from first.
                    int a = first + j * (nu + 1) + i, b = a + 1, c = a + nu + 2, d = a + nu + 1;
                    for (int t : flip ? std::array{a, c, b, a, d, c} : std::array{a, b, c, a, c, d})
                        triangles.push_back(t);
                }
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    // The count comes from the mesh because the local vector has already been moved from.
    mesh->SetColors(std::vector<Color>(mesh->vertices().size(), Color::white()));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(int segments, int rings) {
    MeshBuilder b;
    SphereBands(b, segments, 0, rings, rings, 0.5f, 0, {});
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(int segments) {
    MeshBuilder b;
    for (int s = 0; s < segments; ++s) {
        Vector3 a = OnRing(s, segments, 0.5f, -1), c = OnRing(s + 1, segments, 0.5f, -1);
        Vector3 at = OnRing(s, segments, 0.5f, 1), ct = OnRing(s + 1, segments, 0.5f, 1);
        Vector3 side = (a + c) * 0.5f;
        side.y = 0;
        b.AddQuad(a, c, ct, at, side);
        b.AddTriangle({0, 1, 0}, at, ct, Vector3::up());
        b.AddTriangle({0, -1, 0}, a, c, Vector3::down());
    }
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(int segments) {
    MeshBuilder b;
    const int rings = 8;
    // Each cap is half of a sphere moved by half a unit. An even ring count puts the split on the
    // equator, where the cap meets the straight wall at y 0.5 or -0.5.
    SphereBands(b, segments, 0, rings / 2, rings, 0.5f, 0.5f, {0, 0.5f, 0});
    SphereBands(b, segments, rings / 2, rings, rings, 0.5f, -0.5f, {0, -0.5f, 0});
    for (int s = 0; s < segments; ++s) {
        Vector3 a = OnRing(s, segments, 0.5f, -0.5f), c = OnRing(s + 1, segments, 0.5f, -0.5f);
        Vector3 side = (a + c) * 0.5f;
        side.y = 0;
        b.AddQuad(a, c, c + Vector3{0, 1, 0}, a + Vector3{0, 1, 0}, side);
    }
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(int segments) {
    MeshBuilder b;
    const Vector3 tip{0, 1, 0};
    for (int s = 0; s < segments; ++s) {
        Vector3 a = OnRing(s, segments, 0.5f, 0), c = OnRing(s + 1, segments, 0.5f, 0);
        Vector3 side = (a + c) * 0.5f;
        // The wall moves in 0.5 while it rises 1, so its normal has half as much y as outward
        // length: 0.25 against about 0.5.
        b.AddTriangle(a, c, tip, Vector3{side.x, 0.25f, side.z});
        b.AddTriangle({}, a, c, Vector3::down());
    }
    return b.Build("Cone");
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane() {
    MeshBuilder b;
    b.AddQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, Vector3::up());
    return b.Build("Plane");
}

std::shared_ptr<Mesh> PrimitiveMesh::Quad() {
    MeshBuilder b;
    b.AddQuadClockwise({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, Color::white(),
                       {0, 0}, {1, 1});
    return b.Build("Quad");
}

std::shared_ptr<Mesh> PrimitiveMesh::Arrow() {
    MeshBuilder b;
    const float w = 0.06f, shaft = 0.7f, head = 0.16f;
    // Shaft: a thin box from z 0 to the head, open where the head covers it.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            if (axis == 2 && sign > 0) continue;
            Vector3 n{}, u{}, v{};
            n[axis] = sign;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            // These are half extents: the shaft is 0.12 across, and shifting it by half its length
            // puts its back face at z 0.
            Vector3 half{w, w, shaft * 0.5f};
            Vector3 c = Vector3::Scale(n, half) + Vector3{0, 0, shaft * 0.5f};
            Vector3 du = Vector3::Scale(u, half), dv = Vector3::Scale(v, half);
            b.AddQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
        }
    // Head: a four-sided pyramid.
    const Vector3 tip{0, 0, 1};
    Vector3 base[4] = {
        {-head, -head, shaft}, {head, -head, shaft}, {head, head, shaft}, {-head, head, shaft}};
    for (int i = 0; i < 4; ++i) {
        Vector3 a = base[i], c = base[(i + 1) % 4];
        b.AddTriangle(a, c, tip, Centroid(a, c, tip) - Vector3{0, 0, shaft});
    }
    b.AddQuad(base[0], base[1], base[2], base[3], Vector3::back());
    return b.Build("Arrow");
}

namespace {
std::string ShapeKey(const std::string& name) {
    std::string key = name;
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key == "box" ? "cube" : key;
}
} // namespace

std::shared_ptr<Mesh> PrimitiveMesh::SharedBox(const std::string& name, Vector3 size, float cellSize) {
    if (ShapeKey(name) != "cube") return nullptr;
    static std::map<std::array<float, 4>, std::shared_ptr<Mesh>> made;
    // Floats are compared exactly, so sizes that differ by a rounding error get separate meshes.
    // Entries stay in the map until the program ends.
    auto& mesh = made[{size.x, size.y, size.z, cellSize}];
    if (!mesh) mesh = Box(size, cellSize);
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMesh::Shared(const std::string& name) {
    std::string key = ShapeKey(name);
    static const std::map<std::string, std::function<std::shared_ptr<Mesh>()>> makers = {
        {"cube", [] { return Cube(); }},         {"sphere", [] { return Sphere(); }},
        {"cylinder", [] { return Cylinder(); }}, {"capsule", [] { return Capsule(); }},
        {"cone", [] { return Cone(); }},         {"plane", [] { return Plane(); }},
        {"quad", [] { return Quad(); }},         {"arrow", [] { return Arrow(); }}};
    static std::map<std::string, std::shared_ptr<Mesh>> made;
    auto m = makers.find(key);
    // Unknown names leave before made is indexed, so they add no empty entry to it.
    if (m == makers.end()) return nullptr;
    auto& mesh = made[key];
    if (!mesh) mesh = m->second();
    return mesh;
}

} // namespace furrow
