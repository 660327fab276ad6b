#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuResource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace furrow {

// Triangles with per-vertex normals, colours and UVs, readable and writable
// at run time; changes are uploaded before the next draw. Front faces wind
// clockwise as seen from outside.
class Mesh : public GpuResource {
public:
    Mesh() = default;
    Mesh(const Mesh& other);
    ~Mesh() override;

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Setting vertices recalculates the bounds. Other streams may be empty
    // (up normals, white colours, zero UVs) or match the vertex count.
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetColors(std::vector<Color> c);
    void SetUVs(std::vector<Vector2> uv);
    // Indices out of range are rejected (returns false, keeps the old ones).
    bool SetTriangles(std::vector<int> indices);
    void Clear();
    // Smooth normals from the faces around each vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    // Keeps the GPU buffers sized for frequent rewrites (particles, text).
    void MarkDynamic() { dynamic_ = true; }

    Vector3 boundsMin() const { return min_; }
    Vector3 boundsMax() const { return max_; }
    Vector3 boundsCenter() const { return (min_ + max_) * 0.5f; }
    float boundsRadius() const { return (max_ - min_).magnitude() * 0.5f; }

    // Draws with per-instance attributes (model matrix, tint) from the
    // buffer: 16 floats of matrix and 4 of tint an instance.
    void Draw(unsigned instanceBuffer, int instanceCount);
    // One copy, the instance attributes given as constants.
    void DrawSingle(const Matrix4x4& model = Matrix4x4::identity(), Color tint = Color::white());

    // One vertex as the GPU takes it.
    struct PackedVertex {
        float pos[3];
        float normal[3];
        std::uint8_t color[4];
        float uv[2];
    };
    // The CPU side of an upload: the streams interleaved into out.
    void Pack(std::vector<PackedVertex>& out) const;

    // Attribute slots every shader uses.
    static constexpr int kPosition = 0, kNormal = 1, kColor = 2, kUV = 3, kModel = 4, kTint = 8;

protected:
    void ReleaseGpu() override;

private:
    void Upload();
    bool Prepare();
    std::vector<Vector3> vertices_, normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Vector3 min_, max_;
    bool dirty_ = true, indicesDirty_ = true, dynamic_ = false;
    std::vector<PackedVertex> packed_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboBytes_ = 0, iboBytes_ = 0;
    int indexCount_ = 0;
};

} // namespace furrow
