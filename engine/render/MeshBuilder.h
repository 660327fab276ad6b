#pragma once
#include "engine/render/Mesh.h"

#include <memory>

namespace furrow {

// Collects flat-shaded triangles (each face its own vertices and normal,
// the low-poly look) and makes a mesh of them.
class MeshBuilder {
public:
    // Winds the triangle so its front faces the outward direction.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Color color = Color::white(),
                     Vector2 uvA = {}, Vector2 uvB = {}, Vector2 uvC = {});
    // Corners in order around the quad; uv corners (0,0) (1,0) (1,1) (0,1).
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, Color color = Color::white());
    // A quad as given, front facing the viewer when a, b, c, d run clockwise.
    void AddQuadClockwise(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector2 uvMin,
                          Vector2 uvMax);
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    void Clear();
    void Reserve(std::size_t triangles);

    std::shared_ptr<Mesh> Build(std::string name) const;
    // Rewrites an existing mesh, keeping its GPU buffers.
    void BuildInto(Mesh& mesh) const;

private:
    void Push(Vector3 p, Vector3 n, Color c, Vector2 uv);
    std::vector<Vector3> vertices_, normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> indices_;
};

} // namespace furrow
