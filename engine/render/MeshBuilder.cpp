/*
 * Gathers triangles with unshared corners in parallel arrays, then copies them into a Mesh. Each
 * corner goes through Push, which keeps the streams equal in length. AddTriangle corrects the
 * winding itself, while AddQuadClockwise relies on the caller's corner order.
 */
#include "engine/render/MeshBuilder.h"

namespace furrow {

void MeshBuilder::Push(Vector3 p, Vector3 n, Color c, Vector2 uv) {
    // Taken before the vertex is added, so it is the new vertex's own index.
    indices_.push_back(static_cast<int>(vertices_.size()));
    vertices_.push_back(p);
    normals_.push_back(n);
    colors_.push_back(c);
    uv_.push_back(uv);
}

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Color color, Vector2 uvA,
                              Vector2 uvB, Vector2 uvC) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // Drops slivers with no usable normal, so triangleCount() can be lower than the number of
    // calls.
    if (n.sqrMagnitude() < 1e-14f) return;
    // Swapping b and c reverses the winding; their UVs go with them, and the normal is flipped to
    // match.
    if (Vector3::Dot(n, outward) < 0) {
        std::swap(b, c);
        std::swap(uvB, uvC);
        n = -n;
    }
    n = n.normalized();
    Push(a, n, color, uvA);
    Push(b, n, color, uvB);
    Push(c, n, color, uvC);
}

void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, Color color) {
    AddTriangle(a, b, c, outward, color, {0, 0}, {1, 0}, {1, 1});
    AddTriangle(a, c, d, outward, color, {0, 0}, {1, 1}, {0, 1});
}

void MeshBuilder::AddQuadClockwise(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector2 uvMin,
                                   Vector2 uvMax) {
    // a bottom-left, b top-left, c top-right, d bottom-right as seen.
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    Push(a, n, color, uvMin);
    Push(b, n, color, {uvMin.x, uvMax.y});
    Push(c, n, color, uvMax);
    Push(a, n, color, uvMin);
    Push(c, n, color, uvMax);
    Push(d, n, color, {uvMax.x, uvMin.y});
}

void MeshBuilder::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    indices_.clear();
}

void MeshBuilder::Reserve(std::size_t triangles) {
    vertices_.reserve(triangles * 3);
    normals_.reserve(triangles * 3);
    colors_.reserve(triangles * 3);
    uv_.reserve(triangles * 3);
    indices_.reserve(triangles * 3);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    BuildInto(*mesh);
    return mesh;
}

void MeshBuilder::BuildInto(Mesh& mesh) const {
    // Old indices go first because they may exceed the new vertex count; the new ones go last
    // because SetTriangles checks them against it.
    mesh.SetTriangles({});
    mesh.SetVertices(vertices_);
    mesh.SetNormals(normals_);
    mesh.SetColors(colors_);
    mesh.SetUVs(uv_);
    mesh.SetTriangles(indices_);
}

} // namespace furrow
