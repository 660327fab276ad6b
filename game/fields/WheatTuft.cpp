/*
 * Builds a tuft of wheat as crossed upright panels and gives it to the object's mesh filter. Tufts
 * of equal width, height and row count share one mesh.
 */
#include "game/fields/WheatTuft.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"

#include <map>
#include <memory>
#include <tuple>

namespace furrow {

namespace {

constexpr Color kStalkFoot{0.62f, 0.55f, 0.22f, 1};
constexpr Color kStalkTop{0.93f, 0.80f, 0.38f, 1};

void AddPanel(MeshBuilder& b, Vector3 from, Vector3 to, float height, Vector3 side) {
    const Vector3 up{0, height, 0};
    // Both faces, so the panel reads from either side with back faces culled.
    b.AddQuad(from, to, to + up, from + up, side, kStalkFoot);
    b.AddQuad(from, from + up, to + up, to, -side, kStalkTop);
}

std::shared_ptr<Mesh> BuildTuft(float width, float height, int rows) {
    MeshBuilder b;
    b.Reserve(static_cast<std::size_t>(rows) * 8);
    const float half = width * 0.5f;
    for (int k = 0; k < rows; ++k) {
        // Centres each row in its strip: width 1 with 2 rows puts panels at -0.25 and 0.25.
        const float at = -half + width * (static_cast<float>(k) + 0.5f) / static_cast<float>(rows);
        AddPanel(b, {-half, 0, at}, {half, 0, at}, height, Vector3::back());
        AddPanel(b, {at, 0, -half}, {at, 0, half}, height, Vector3::right());
    }
    return b.Build("WheatTuft");
}

std::shared_ptr<Mesh> SharedTuft(float width, float height, int rows) {
    // Weak pointers let a mesh go once its last user does; a later request with the same key
    // builds it again.
    static std::map<std::tuple<float, float, int>, std::weak_ptr<Mesh>> made;
    auto& slot = made[{width, height, rows}];
    std::shared_ptr<Mesh> mesh = slot.lock();
    if (!mesh) slot = mesh = BuildTuft(width, height, rows);
    return mesh;
}

} // namespace

void WheatTuft::Awake() {
    // Fewer than one row would give an empty mesh, and a negative count would become a huge
    // Reserve size.
    if (auto* filter = GetComponent<MeshFilter>())
        filter->SetSharedMesh(SharedTuft(width, height, rows < 1 ? 1 : rows));
}

} // namespace furrow
