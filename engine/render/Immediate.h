#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace furrow {

class Mesh;

// Immediate-mode drawing with the material made current by SetPass: quads
// or triangles given vertex by vertex, into the active target. The matrix
// stack holds the view-projection the shader sees as u_ViewProj; LoadOrtho
// maps x and y in 0..1 to the target and keeps z from -1 to 100 unclipped
// (shaders may use it as an index).
class Immediate {
public:
    enum class Mode { Triangles, Quads };

    static void PushMatrix();
    static void PopMatrix();
    static void LoadOrtho();
    static void LoadMatrix(const Matrix4x4& viewProjection);

    static void Begin(Mode mode);
    static void TexCoord(float u, float v);
    static void SetColor(Color c);
    static void Vertex(float x, float y, float z);
    static void Vertex(Vector3 p) { Vertex(p.x, p.y, p.z); }
    // Draws what was given since Begin.
    static void End();

private:
    struct State;
    static State& S();
};

} // namespace furrow
