/*
 * Builds a camera-facing ribbon from the positions each time it is collected. Points go to world
 * space, get a sideways direction as seen from the eye, and each segment becomes two triangles in
 * a mesh that is reused. The draw list receives a bare pointer to that mesh, so this object must
 * outlive the list, and the next Collect overwrites the geometry.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"

namespace furrow {

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vector3{};
}

void LineRenderer::Collect(const Camera& camera, DrawList& out) {
    const int n = positionCount();
    // One point makes no segment, and n - 1 is a divisor below.
    if (n < 2) return;
    std::vector<Vector3> pts(positions);
    if (!useWorldSpace)
        for (auto& p : pts)
            p = transform().TransformPoint(p);
    const Vector3 eye = camera.transform().position();
    // Per point, the side direction across the line as the camera sees it.
    std::vector<Vector3> side(n);
    for (int i = 0; i < n; ++i) {
        // Uses both neighbours, or the single one at an end. Adjoining segments share this side
        // vector, so the ribbon has no gaps at bends.
        Vector3 dir = (pts[std::min(i + 1, n - 1)] - pts[std::max(i - 1, 0)]).normalized();
        Vector3 s = Vector3::Cross(dir, eye - pts[i]).normalized();
        // The cross product vanishes when the line points straight at the eye or the neighbours
        // coincide; the camera's up then stands in.
        side[i] = s.sqrMagnitude() > 0 ? s : camera.transform().up();
    }
    MeshBuilder b;
    for (int i = 0; i + 1 < n; ++i) {
        float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
        // Halved because the offset goes to both sides. Widths 0.2 to 0.4 over three points give
        // half widths 0.1, 0.15 and 0.2.
        float w0 = Mathf::LerpUnclamped(startWidth, endWidth, t0) * 0.5f,
              w1 = Mathf::LerpUnclamped(startWidth, endWidth, t1) * 0.5f;
        Color c0 = Color::Lerp(startColor, endColor, t0), c1 = Color::Lerp(startColor, endColor, t1);
        Vector3 toEye = eye - (pts[i] + pts[i + 1]) * 0.5f;
        b.AddTriangle(pts[i] - side[i] * w0, pts[i] + side[i] * w0, pts[i + 1] + side[i + 1] * w1, toEye, c0);
        b.AddTriangle(pts[i] - side[i] * w0, pts[i + 1] + side[i + 1] * w1, pts[i + 1] - side[i + 1] * w1,
                      toEye, c1);
    }
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Line";
        mesh_->MarkDynamic();
    }
    b.BuildInto(*mesh_);
    // Identity, since the vertices are already in world space.
    out.Add({mesh_.get(), &MaterialFor(Texture::White()), Matrix4x4::identity(), color, sortingOrder, false});
}

} // namespace furrow
