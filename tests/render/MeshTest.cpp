/*
 * Checks the built-in meshes, the Mesh container and the filter that picks between shared and own
 * meshes. PrimitiveShapes runs once per table entry, compares bounds and passes the mesh to
 * ExpectOutwardFaces, which the gridded box test reuses. The later tests follow identity: equal
 * requests yield one shared mesh, and a filter gets a copy once mesh() is called.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

struct ShapeCase {
    const char* name;
    Vector3 min, max;
    // The point faces must turn away from (convex shapes).
    Vector3 inside;
};

// Clockwise seen from outside: the winding normal agrees with the stored
// one and points away from the inside.
void ExpectOutwardFaces(const Mesh& mesh, Vector3 inside, const std::string& name) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    // Normals are looked up by vertex index below, so the arrays must match. A fatal assert leaves
    // this helper but not the calling test.
    ASSERT_EQ(n.size(), v.size());
    ASSERT_GT(t.size(), 0u);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
        // With a = (0,0,0), b = (0,1,0), d = (1,0,0) the product is (0,0,-1): clockwise seen from
        // -Z faces -Z. Swapping two corners flips the sign.
        Vector3 face = Vector3::Cross(b - a, d - a);
        EXPECT_GT(Vector3::Dot(face, n[t[i]]), 0) << name << " triangle " << i / 3;
        EXPECT_NEAR(n[t[i]].magnitude(), 1, 1e-4f);
        // The negative tolerance admits faces whose plane runs through the inside point. For the
        // quad, z = 0 - 1 times a normal z of -1 gives 1.
        EXPECT_GT(Vector3::Dot((a + b + d) / 3.0f - inside, n[t[i]]), -1e-4f)
            << name << " triangle " << i / 3;
    }
}

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, HaveTheDocumentedSizeAndOutwardFrontFaces) {
    const ShapeCase& c = GetParam();
    auto mesh = PrimitiveMesh::Shared(c.name);
    ASSERT_NE(mesh, nullptr);
    const float eps = 1e-4f;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(mesh->boundsMin()[k], c.min[k], eps) << c.name << " axis " << k;
        EXPECT_NEAR(mesh->boundsMax()[k], c.max[k], eps) << c.name << " axis " << k;
    }
    ExpectOutwardFaces(*mesh, c.inside, c.name);
}

// The lambda makes the shape name the test's suffix, so names must be unique and hold only
// letters, digits or underscores. The flat shapes put the inside point behind their front: below
// the plane, which must face up, and at z = 1 for the quad, which must face -Z.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(ShapeCase{"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
                      ShapeCase{"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
                      ShapeCase{"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
                      ShapeCase{"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
                      ShapeCase{"Cone", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {0, 0.3f, 0}},
                      ShapeCase{"Plane", {-5, 0, -5}, {5, 0, 5}, {0, -1, 0}},
                      ShapeCase{"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 1}},
                      ShapeCase{"Arrow", {-0.16f, -0.16f, 0}, {0.16f, 0.16f, 1}, {0, 0, 0.75f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMesh, ACubeWithACellSizeIsABoxOfGridFacesSharedPerSize) {
    World w;
    MeshFilter& filter = w.CreateObject("Rail").AddComponent<MeshFilter>();
    filter.size = {3, 0.5f, 0.1f};
    filter.cellSize = 0.25f;
    const Mesh& box = *filter.sharedMesh();
    EXPECT_EQ(box.boundsMin(), (Vector3{-1.5f, -0.25f, -0.05f}));
    EXPECT_EQ(box.boundsMax(), (Vector3{1.5f, 0.25f, 0.05f}));
    // 12 x 2 cells along the long faces, 1 across the thin side: grid corners shared within a face.
    EXPECT_EQ(box.vertexCount(), 2 * (13 * 3) + 2 * (3 * 2) + 2 * (2 * 13));
    // 3 / 0.25 gives 12 cells, 0.5 / 0.25 gives 2, and 0.1 still gets one. Over six faces that is
    // 76 cells of two triangles, or 456 indices.
    EXPECT_EQ(box.triangles().size(), 3u * 2 * (2 * 24 + 2 * 2 + 2 * 12));
    EXPECT_EQ(box.colors().size(), box.vertices().size());
    ExpectOutwardFaces(box, {}, "Box");
    // An equal size and cell size lead to the very same mesh object; a sphere has no gridded form
    // and yields null.
    EXPECT_EQ(PrimitiveMesh::SharedBox("box", {3, 0.5f, 0.1f}, 0.25f).get(), &box);
    EXPECT_EQ(PrimitiveMesh::SharedBox("Sphere", {3, 0.5f, 0.1f}, 0.25f), nullptr);
    // Without a cell size the filter returns to the shared unit cube, although size is still set.
    filter.cellSize = 0;
    EXPECT_EQ(filter.sharedMesh(), PrimitiveMesh::Shared("Cube").get());
}

TEST(PrimitiveMesh, NamesAreCaseInsensitiveAndSharedAndUnknownIsNull) {
    EXPECT_EQ(PrimitiveMesh::Shared("box"), PrimitiveMesh::Shared("Cube"));
    EXPECT_EQ(PrimitiveMesh::Shared("SPHERE"), PrimitiveMesh::Shared("sphere"));
    EXPECT_EQ(PrimitiveMesh::Shared("Teapot"), nullptr);
}

TEST(Mesh, DataRoundTripsAndBadIndicesAreRefused) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetColors({Color::red(), Color::green(), Color::blue()});
    m.SetUVs({{0, 0}, {0, 1}, {1, 0}});
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    // Index 3 is past the three vertices, and two indices make no whole triangle. A refused call
    // leaves the earlier list in place.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.colors()[1], Color::green());
    EXPECT_EQ(m.boundsMax(), Vector3(1, 1, 0));
    m.RecalculateNormals();
    // Clockwise from -Z: the face looks towards -Z.
    for (auto& n : m.normals())
        EXPECT_EQ(n, Vector3(0, 0, -1));
    // Moving a vertex moves the bounds.
    auto v = m.vertices();
    v[2] = {3, 0, -2};
    m.SetVertices(v);
    EXPECT_EQ(m.boundsMax(), Vector3(3, 1, 0));
    EXPECT_EQ(m.boundsMin(), Vector3(0, 0, -2));
}

TEST(MeshFilter, InstanceMeshIsAPrivateCopyOfTheSharedOne) {
    World world;
    auto& a = world.CreateObject("a").AddComponent<MeshFilter>();
    auto& b = world.CreateObject("b").AddComponent<MeshFilter>();
    a.shape = b.shape = "Sphere";
    ASSERT_EQ(a.sharedMesh(), b.sharedMesh());
    // The first mesh() call makes the copy. Later calls return the same one, and sharedMesh() then
    // returns it too.
    Mesh& own = a.mesh();
    EXPECT_NE(&own, b.sharedMesh());
    EXPECT_EQ(own.vertexCount(), b.sharedMesh()->vertexCount());
    auto v = own.vertices();
    v[0] = {9, 9, 9};
    own.SetVertices(v);
    EXPECT_NE(b.sharedMesh()->vertices()[0], Vector3(9, 9, 9));
    EXPECT_EQ(&a.mesh(), &own);
    EXPECT_EQ(a.sharedMesh(), &own);
    // Changing the shape name of a filter without its own mesh follows the name.
    b.shape = "Cube";
    EXPECT_EQ(b.sharedMesh(), PrimitiveMesh::Shared("Cube").get());
}

} // namespace
} // namespace furrow::testing
