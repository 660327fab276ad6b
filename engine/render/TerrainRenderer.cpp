/*
 * Turns a grid of heights into a coloured triangle mesh and answers height queries on the same
 * grid. Collect asks terrainMesh for the mesh, which first copies in newer data from a Terrain on
 * the same object, then calls Rebuild if an input differs from the built copies. At is the shared
 * lookup that scales samples to world height. Too few samples give an empty mesh, which is not
 * drawn.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Terrain.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cstdint>

namespace furrow {

namespace {
// A stable per-cell number in -1..1 for shade variation.
float Hash(int x, int z, int k) {
    // Unsigned arithmetic makes the multiplications wrap instead of overflowing, so the same cell
    // gives the same number every time.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u ^
                      static_cast<std::uint32_t>(k) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits span 0..65535, so 0 maps to -1 and 65535 to 1.
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

Color Shade(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// 0 below e0, 1 above e1, smooth between.
float Step(float e0, float e1, float x) {
    float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
} // namespace

void TerrainRenderer::SetHeights(int res, std::vector<float> samples) {
    resolution = res;
    heights = std::move(samples);
}

float TerrainRenderer::At(int x, int z) const {
    // Indices outside the grid take the nearest edge sample. The grid must hold at least one
    // sample and resolution squared heights; both callers check this first.
    x = std::clamp(x, 0, resolution - 1);
    z = std::clamp(z, 0, resolution - 1);
    return heights[static_cast<std::size_t>(z) * resolution + x] * size.y;
}

float TerrainRenderer::SampleHeight(Vector3 world) const {
    const Vector3 origin = transform().position();
    // Without a usable grid the surface counts as flat at the object's height.
    if (resolution < 2 || heights.size() < static_cast<std::size_t>(resolution) * resolution) return origin.y;
    const float cells = static_cast<float>(resolution - 1);
    float fx = Mathf::Clamp((world.x - origin.x) / size.x, 0.0f, 1.0f) * cells;
    float fz = Mathf::Clamp((world.z - origin.z) / size.z, 0.0f, 1.0f) * cells;
    // Stopping at resolution - 2 keeps x + 1 inside the grid. With 5 samples over 100 units, 30
    // units in gives fx 1.2, so cell 1 and tx 0.2; the far edge gives fx 4, so cell 3 and tx 1.
    int x = std::min(static_cast<int>(fx), resolution - 2),
        z = std::min(static_cast<int>(fz), resolution - 2);
    float tx = fx - x, tz = fz - z;
    float h = Mathf::LerpUnclamped(Mathf::LerpUnclamped(At(x, z), At(x + 1, z), tx),
                                   Mathf::LerpUnclamped(At(x, z + 1), At(x + 1, z + 1), tx), tz);
    return origin.y + h;
}

void TerrainRenderer::Rebuild() {
    // The inputs are recorded before the grid is checked, so an unusable grid is not rebuilt on
    // every call.
    builtHeights_ = heights;
    builtResolution_ = resolution;
    builtSize_ = size;
    builtVariation_ = colorVariation;
    builtColors_ = {grassColor, dryGrassColor, dirtColor, rockColor};
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Terrain";
    }
    MeshBuilder b;
    if (resolution >= 2 && heights.size() >= static_cast<std::size_t>(resolution) * resolution) {
        const float sx = size.x / static_cast<float>(resolution - 1),
                    sz = size.z / static_cast<float>(resolution - 1);
        b.Reserve(static_cast<std::size_t>(resolution - 1) * (resolution - 1) * 2);
        auto p = [&](int x, int z) { return Vector3{x * sx, At(x, z), z * sz}; };
        for (int z = 0; z + 1 < resolution; ++z)
            for (int x = 0; x + 1 < resolution; ++x) {
                Vector3 a = p(x, z), c = p(x + 1, z), d = p(x + 1, z + 1), e = p(x, z + 1);
                // Split along (x+1, z)-(x, z+1), the way the collider is.
                for (int half = 0; half < 2; ++half) {
                    // The halves are a, c, e and c, d, e, sharing the edge c-e.
                    Vector3 t0 = half ? c : a, t1 = half ? d : c, t2 = e;
                    Vector3 n = Vector3::Cross(t1 - t0, t2 - t0).normalized();
                    // For positive x and z sizes this vertex order gives a normal pointing down,
                    // so it is turned up before the slope is measured.
                    if (n.y < 0) n = -n;
                    // 0 is level and 1 is vertical. A 45 degree face gives about 0.29, nearly full
                    // dirt; rock starts at about 49 degrees and is complete at about 63.
                    const float slope = 1.0f - n.y;
                    // Divides size.y back out, so the colour bands follow the 0..1 samples
                    // whatever the vertical scale.
                    const float height = size.y > 0 ? (t0.y + t1.y + t2.y) / (3 * size.y) : 0;
                    // Grass in the flats, drier up high, bare earth and rock on slopes.
                    Color col = Color::Lerp(grassColor, dryGrassColor, Step(0.35f, 0.9f, height));
                    col = Color::Lerp(col, dirtColor, Step(0.12f, 0.3f, slope));
                    col = Color::Lerp(col, rockColor, Step(0.35f, 0.55f, slope));
                    // A variation of 0.06 scales the colour by 0.94 to 1.06. Using half in the
                    // hash lets the two triangles of a cell differ.
                    col = Shade(col, 1.0f + colorVariation * Hash(x, z, half));
                    b.AddTriangle(t0, t1, t2, Vector3::up(), col);
                }
            }
    }
    b.BuildInto(*mesh_);
}

Mesh* TerrainRenderer::terrainMesh() {
    // The Terrain is copied only when its version changes, and the copy overwrites resolution,
    // size and heights. Its 2D size supplies x and z; its height scale becomes size.y.
    if (const Terrain* t = GetComponent<Terrain>(); t && t->version() != terrainVersion_) {
        terrainVersion_ = t->version();
        resolution = t->resolution();
        size = {t->size().x, t->heightScale(), t->size().y};
        heights = t->heights();
    }
    // The cheap comparisons come first, but an unchanged terrain still has all its heights
    // compared on each call.
    if (!mesh_ || resolution != builtResolution_ || !(size == builtSize_) ||
        colorVariation != builtVariation_ || heights != builtHeights_ ||
        builtColors_ != std::vector<Color>{grassColor, dryGrassColor, dirtColor, rockColor})
        Rebuild();
    return mesh_.get();
}

void TerrainRenderer::Collect(const Camera&, DrawList& out) {
    Mesh* m = terrainMesh();
    if (!m || m->triangles().empty()) return;
    // The grid is placed by position only, like the terrain it mirrors.
    out.Add({m, &sharedMaterial(), Matrix4x4::Translate(transform().position()), color, sortingOrder,
             castShadows});
}

} // namespace furrow
