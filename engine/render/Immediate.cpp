/*
 * Collects vertices on the CPU between Begin and End, then draws them through one reused dynamic
 * mesh. All calls share a single static State, so batches cannot be nested. The view-projection
 * lives in the shader globals, and the stack only keeps saved copies of it. A material's SetPass
 * must come before End, which draws with whatever program is current.
 */
#include "engine/render/Immediate.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderGlobals.h"

#include <epoxy/gl.h>

namespace furrow {

struct Immediate::State {
    std::vector<Matrix4x4> stack;
    Mode mode = Mode::Quads;
    Vector2 uv;
    Color color = Color::white();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    Mesh mesh;
};

Immediate::State& Immediate::S() {
    static State s;
    return s;
}

// Saves the current matrix without changing it; a Load call normally follows.
void Immediate::PushMatrix() { S().stack.push_back(ShaderGlobals::GetMatrix("u_ViewProj")); }

void Immediate::PopMatrix() {
    auto& st = S().stack;
    // An unmatched pop is ignored.
    if (st.empty()) return;
    ShaderGlobals::SetMatrix("u_ViewProj", st.back());
    st.pop_back();
}

void Immediate::LoadOrtho() { LoadMatrix(Matrix4x4::Ortho(0, 1, 0, 1, -1, 100)); }

void Immediate::LoadMatrix(const Matrix4x4& viewProjection) {
    ShaderGlobals::SetMatrix("u_ViewProj", viewProjection);
    // The program is already current: update it too.
    if (!GraphicsContext::active()) return;
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    // No program in use means the global alone is enough, as the next SetPass uploads it.
    if (!program) return;
    GLint loc = glGetUniformLocation(static_cast<GLuint>(program), "u_ViewProj");
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, viewProjection.m.data());
}

// Empties the vertex lists but keeps the last texture coordinate and colour, which carry over into
// the new batch.
void Immediate::Begin(Mode mode) {
    State& s = S();
    s.mode = mode;
    s.vertices.clear();
    s.uvs.clear();
    s.colors.clear();
}

void Immediate::TexCoord(float u, float v) { S().uv = {u, v}; }
void Immediate::SetColor(Color c) { S().color = c; }

// Takes a snapshot of the current uv and colour, so TexCoord and SetColor must precede the vertex
// they are for.
void Immediate::Vertex(float x, float y, float z) {
    State& s = S();
    s.vertices.push_back({x, y, z});
    s.uvs.push_back(s.uv);
    s.colors.push_back(s.color);
}

void Immediate::End() {
    State& s = S();
    const int n = static_cast<int>(s.vertices.size());
    std::vector<int> idx;
    if (s.mode == Mode::Quads) {
        // Each quad becomes two triangles sharing the 0-2 diagonal. Vertices 4 to 7 give 4 5 6 and
        // 4 6 7; with 6 vertices the last two are dropped.
        for (int q = 0; q + 3 < n; q += 4)
            for (int k : {0, 1, 2, 0, 2, 3})
                idx.push_back(q + k);
    } else {
        for (int t = 0; t < n; ++t)
            idx.push_back(t);
        // Cuts an incomplete last triangle: 7 indices become 6.
        idx.resize(idx.size() / 3 * 3);
    }
    if (!GraphicsContext::active() || idx.empty()) return;
    s.mesh.MarkDynamic();
    // Old indices go first, so they never sit beside a new, shorter vertex list.
    s.mesh.SetTriangles({});
    s.mesh.SetVertices(s.vertices);
    s.mesh.SetUVs(s.uvs);
    s.mesh.SetColors(s.colors);
    s.mesh.SetNormals({});
    s.mesh.SetTriangles(std::move(idx));
    s.mesh.DrawSingle();
    Graphics::CountDraw();
}

} // namespace furrow
