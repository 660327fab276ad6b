/*
 * Keeps a triangle mesh in CPU arrays and mirrors it into a vertex array object and two buffers
 * when it is drawn. Setters replace an array and mark it dirty; Prepare, which both draw methods
 * go through, uploads when dirty_ is set or the GL names are missing. Upload interleaves the
 * streams with Pack and sends the indices only if they changed. Since the CPU arrays stay, a mesh
 * whose GL names were released is rebuilt at its next draw.
 */
#include "engine/render/Mesh.h"

#include "engine/render/GraphicsContext.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace furrow {

// GL names and dirty flags are left at their defaults, so the copy makes buffers of its own on its
// first draw and never shares the source's.
Mesh::Mesh(const Mesh& other)
    : GpuResource(), name(other.name), vertices_(other.vertices_), normals_(other.normals_),
      colors_(other.colors_), uv_(other.uv_), triangles_(other.triangles_), min_(other.min_),
      max_(other.max_), dynamic_(other.dynamic_) {}

Mesh::~Mesh() { DropGpu(); }

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    dirty_ = true;
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    dirty_ = true;
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    dirty_ = true;
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    dirty_ = true;
}

// Indices are checked against the current vertices, so call SetVertices first. A count that is not
// a multiple of three is refused too; an empty list is accepted.
bool Mesh::SetTriangles(std::vector<int> indices) {
    const int n = vertexCount();
    if (std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; })) return false;
    if (indices.size() % 3 != 0) return false;
    triangles_ = std::move(indices);
    dirty_ = indicesDirty_ = true;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    min_ = max_ = {};
    dirty_ = indicesDirty_ = true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Area-weighted: the cross product's length is twice the area.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // Left unnormalized so large faces weigh more at shared vertices: a right triangle with
        // legs of 2 adds a vector of length 4, one with legs of 1 adds length 1.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (auto& v : n)
        v = v.normalized();
    normals_ = std::move(n);
    dirty_ = true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        min_ = max_ = {};
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the box: x values 5 to 7
    // give a minimum of 5.
    min_ = max_ = vertices_.front();
    for (auto& v : vertices_) {
        min_ = Vector3::Min(min_, v);
        max_ = Vector3::Max(max_, v);
    }
}

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5, then 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

void Mesh::Upload() {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        TrackGpu();
        // New buffers have no storage, so zero sizes force a full allocation below. The indices
        // must go up again as well, because ReleaseGpu marks only dirty_.
        vboBytes_ = iboBytes_ = 0;
        indicesDirty_ = true;
    }
    std::vector<PackedVertex>& packed = packed_;
    Pack(packed);
    glBindVertexArray(vao_);
    const GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t vb = packed.size() * sizeof(PackedVertex);
    // A dynamic buffer grows but never shrinks: at 36 bytes a vertex, 100 vertices allocate 3600
    // bytes, and a later 60 overwrite the first 2160.
    if (vb > vboBytes_ || !dynamic_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb), packed.data(), usage);
        vboBytes_ = vb;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), packed.data());
    }
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, pos)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    // The vertex array object records this binding, so it has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // A deformed mesh rewrites its vertices only: its triangles stay on the GPU.
    if (!indicesDirty_) {
        dirty_ = false;
        if (!dynamic_) packed_ = {};
        return;
    }
    std::vector<std::uint32_t> idx(triangles_.begin(), triangles_.end());
    const std::size_t ib = idx.size() * sizeof(std::uint32_t);
    if (ib > iboBytes_ || !dynamic_) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib), idx.data(), usage);
        iboBytes_ = ib;
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), idx.data());
    }
    indexCount_ = static_cast<int>(idx.size());
    dirty_ = indicesDirty_ = false;
    if (!dynamic_) packed_ = {};
}

void Mesh::Pack(std::vector<PackedVertex>& out) const {
    out.resize(vertices_.size());
    // A stream whose length differs from the vertex count is ignored as a whole and its default
    // used.
    const bool hasN = normals_.size() == vertices_.size(), hasC = colors_.size() == vertices_.size(),
               hasUV = uv_.size() == vertices_.size();
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        PackedVertex& p = out[i];
        std::memcpy(p.pos, &vertices_[i].x, sizeof p.pos);
        Vector3 n = hasN ? normals_[i] : Vector3::up();
        std::memcpy(p.normal, &n.x, sizeof p.normal);
        Color c = hasC ? colors_[i] : Color::white();
        p.color[0] = Byte(c.r), p.color[1] = Byte(c.g), p.color[2] = Byte(c.b), p.color[3] = Byte(c.a);
        Vector2 uv = hasUV ? uv_[i] : Vector2{};
        p.uv[0] = uv.x, p.uv[1] = uv.y;
    }
}

// Leaves vao_ bound for the caller, which unbinds it after drawing. Returns false before any GL
// call when there are no triangles.
bool Mesh::Prepare() {
    if (triangles_.empty()) return false;
    if (!vao_ || dirty_) Upload();
    glBindVertexArray(vao_);
    return true;
}

void Mesh::Draw(unsigned instanceBuffer, int instanceCount) {
    if (instanceCount <= 0 || !Prepare()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = 20 * sizeof(float);
    // Slots 4 to 7 take the matrix, four floats each, and slot 8 the tint, at byte 64 of each
    // 80-byte instance.
    for (int c = 0; c < 5; ++c) {
        glEnableVertexAttribArray(kModel + c);
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(c * 4 * sizeof(float)));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel + c, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instanceCount);
    glBindVertexArray(0);
}

void Mesh::DrawSingle(const Matrix4x4& model, Color tint) {
    if (!Prepare()) return;
    // An earlier Draw leaves these arrays enabled in the vertex array object; the constants below
    // take effect only while they are disabled.
    for (int c = 0; c < 5; ++c)
        glDisableVertexAttribArray(kModel + c);
    for (int c = 0; c < 4; ++c)
        glVertexAttrib4fv(kModel + c, &model.m[c * 4]);
    glVertexAttrib4f(kTint, tint.r, tint.g, tint.b, tint.a);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void Mesh::ReleaseGpu() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    // Zeroed names make the next Prepare upload again and keep a second release from deleting
    // anything.
    vao_ = vbo_ = ibo_ = 0;
    dirty_ = true;
}

} // namespace furrow
