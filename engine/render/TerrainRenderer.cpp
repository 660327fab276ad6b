/*
 * Turns a grid of height samples into chunks of flat-coloured triangles, each chunk with one mesh
 * per level of detail. Entry points that need the meshes call Refresh first, which copies a
 * changed Terrain component into the fields and runs Rebuild when the fields differ from the
 * values last built. Collect then picks a level for each chunk by its distance from the camera and
 * adds one draw per non-empty mesh. Meshes are in local space; the object's position is added only
 * when drawing or sampling.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cstdint>

namespace furrow {

namespace {
// A stable per-cell number in -1..1 for shade variation.
float Hash(int x, int z, int k) {
    // Unsigned arithmetic, so the products wrap in a defined way and negative inputs work too.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u ^
                      static_cast<std::uint32_t>(k) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits span 0 to 65535, and 65535 / 32767.5 - 1 = 1.
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

Color Shade(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// 0 below e0, 1 above e1, smooth between.
float Step(float e0, float e1, float x) {
    // Halfway between the edges gives t = 0.5 and a result of 0.25 * 2 = 0.5.
    float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
} // namespace

void TerrainRenderer::SetHeights(int res, std::vector<float> samples) {
    resolution = res;
    heights = std::move(samples);
}

float TerrainRenderer::At(int x, int z) const {
    // Indices past the border read the nearest edge sample. Samples lie row by row along x, and
    // are fractions scaled by size.y.
    x = std::clamp(x, 0, resolution - 1);
    z = std::clamp(z, 0, resolution - 1);
    return heights[static_cast<std::size_t>(z) * resolution + x] * size.y;
}

float TerrainRenderer::SampleHeight(Vector3 world) const {
    const Vector3 origin = transform().position();
    // Without a full grid there is no surface to sample, so the object's own height is the answer.
    if (resolution < 2 || heights.size() < static_cast<std::size_t>(resolution) * resolution) return origin.y;
    const float cells = static_cast<float>(resolution - 1);
    float fx = Mathf::Clamp((world.x - origin.x) / size.x, 0.0f, 1.0f) * cells;
    float fz = Mathf::Clamp((world.z - origin.z) / size.z, 0.0f, 1.0f) * cells;
    // On the far edge fx equals the cell count. With 5 samples a side, fx = 4 gives x = 3 and tx =
    // 1, so x + 1 stays inside the grid.
    int x = std::min(static_cast<int>(fx), resolution - 2),
        z = std::min(static_cast<int>(fz), resolution - 2);
    float tx = fx - x, tz = fz - z;
    float h = Mathf::LerpUnclamped(Mathf::LerpUnclamped(At(x, z), At(x + 1, z), tx),
                                   Mathf::LerpUnclamped(At(x, z + 1), At(x + 1, z + 1), tx), tz);
    return origin.y + h;
}

Color TerrainRenderer::TriangleColor(Vector3 t0, Vector3 t1, Vector3 t2, int x, int z, int half) const {
    Vector3 n = Vector3::Cross(t1 - t0, t2 - t0).normalized();
    // The normal is turned upwards so that the order of the corners does not affect the slope,
    // which runs from 0 for flat ground to 1 for a vertical face.
    if (n.y < 0) n = -n;
    const float slope = 1.0f - n.y;
    const float height = size.y > 0 ? (t0.y + t1.y + t2.y) / (3 * size.y) : 0;
    // Grass in the flats, drier up high, bare earth and rock on slopes.
    Color col = Color::Lerp(grassColor, dryGrassColor, Step(0.35f, 0.9f, height));
    // The order matters: each later blend covers the earlier ones. A 45 degree face has slope
    // 0.29, almost entirely dirt and not yet rock.
    col = Color::Lerp(col, dirtColor, Step(0.12f, 0.3f, slope));
    col = Color::Lerp(col, rockColor, Step(0.35f, 0.55f, slope));
    return Shade(col, 1.0f + colorVariation * Hash(x, z, half));
}

void TerrainRenderer::BuildChunk(Chunk& chunk, int level) const {
    const int step = 1 << level;
    // Every step-th sample of the chunk, and its last one.
    auto samples = [step](int from, int to) {
        std::vector<int> v;
        // From 0 to 10 with step 4 this gives 0, 4, 8, 10: the last cell is shorter, and the chunk
        // still ends exactly on its border.
        for (int i = from; i < to; i += step)
            v.push_back(i);
        v.push_back(to);
        return v;
    };
    const std::vector<int> xs = samples(chunk.x0, chunk.x1), zs = samples(chunk.z0, chunk.z1);
    const float sx = size.x / static_cast<float>(resolution - 1),
                sz = size.z / static_cast<float>(resolution - 1);
    auto p = [&](int x, int z) { return Vector3{x * sx, At(x, z), z * sz}; };
    MeshBuilder b;
    b.Reserve((xs.size() - 1) * (zs.size() - 1) * 2 + (xs.size() + zs.size()) * 4);
    for (std::size_t j = 0; j + 1 < zs.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const int x = xs[i], z = zs[j];
            Vector3 a = p(x, z), c = p(xs[i + 1], z), d = p(xs[i + 1], zs[j + 1]), e = p(x, zs[j + 1]);
            // Split along (x+1, z)-(x, z+1), the way the collider is.
            for (int half = 0; half < 2; ++half) {
                // The first half is a, c, e and the second c, d, e, sharing the diagonal from c to
                // e.
                Vector3 t0 = half ? c : a, t1 = half ? d : c, t2 = e;
                b.AddTriangle(t0, t1, t2, Vector3::up(), TriangleColor(t0, t1, t2, x, z, half));
            }
        }
    // The skirt: deep enough for the largest step a neighbour's edge can
    // leave, in the colour of the ground above it.
    const Vector3 down{0, -static_cast<float>(step) * std::max(sx, sz), 0};
    auto skirt = [&](Vector3 u, Vector3 v, Vector3 inner, Vector3 outward) {
        b.AddQuad(u, v, v + down, u + down, outward, TriangleColor(u, v, inner, 0, 0, 0));
    };
    // One sample in from each border. With it the skirt's colour comes from the slope of the
    // ground, not from its own vertical face, which would come out as rock.
    const int inX0 = xs[std::min<std::size_t>(1, xs.size() - 1)],
              inZ0 = zs[std::min<std::size_t>(1, zs.size() - 1)];
    const int inX1 = xs[xs.size() >= 2 ? xs.size() - 2 : 0], inZ1 = zs[zs.size() >= 2 ? zs.size() - 2 : 0];
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        skirt(p(xs[i], chunk.z0), p(xs[i + 1], chunk.z0), p(xs[i], inZ0), Vector3::back());
        skirt(p(xs[i], chunk.z1), p(xs[i + 1], chunk.z1), p(xs[i], inZ1), Vector3::forward());
    }
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
        skirt(p(chunk.x0, zs[j]), p(chunk.x0, zs[j + 1]), p(inX0, zs[j]), Vector3::left());
        skirt(p(chunk.x1, zs[j]), p(chunk.x1, zs[j + 1]), p(inX1, zs[j]), Vector3::right());
    }
    b.BuildInto(*chunk.levels[level]);
}

void TerrainRenderer::Rebuild() {
    // The snapshot is taken before the early return below, so an incomplete grid is not rebuilt at
    // each Refresh until something changes.
    built_ = true;
    builtHeights_ = heights;
    builtResolution_ = resolution;
    builtSize_ = size;
    builtVariation_ = colorVariation;
    builtColors_ = {grassColor, dryGrassColor, dirtColor, rockColor};
    std::vector<Chunk> old = std::move(chunks_);
    chunks_.clear();
    if (resolution < 2 || heights.size() < static_cast<std::size_t>(resolution) * resolution) return;
    const int cells = resolution - 1;
    for (int z0 = 0; z0 < cells; z0 += kChunkCells)
        for (int x0 = 0; x0 < cells; x0 += kChunkCells) {
            Chunk c{x0, z0, std::min(x0 + kChunkCells, cells), std::min(z0 + kChunkCells, cells), {}, {}, {}};
            // The meshes of the chunk that was here, rewritten in place.
            const std::size_t index = chunks_.size();
            for (int level = 0; level < kLevels; ++level) {
                // Chunks are matched by index, so a mesh pointer handed out earlier stays valid
                // through a rebuild as long as that index still exists.
                c.levels[level] = index < old.size() ? old[index].levels[level] : std::make_shared<Mesh>();
                c.levels[level]->name = "Terrain";
                BuildChunk(c, level);
            }
            // Bounds come from the full-detail mesh, in local space, and serve for choosing the
            // level.
            c.min = c.levels[0]->boundsMin();
            c.max = c.levels[0]->boundsMax();
            chunks_.push_back(std::move(c));
        }
}

void TerrainRenderer::Refresh() {
    // A new terrain version overwrites whatever was set through SetHeights; while the version
    // stays the same, the fields are left alone.
    if (const Terrain* t = GetComponent<Terrain>(); t && t->version() != terrainVersion_) {
        terrainVersion_ = t->version();
        resolution = t->resolution();
        size = {t->size().x, t->heightScale(), t->size().y};
        heights = t->heights();
    }
    // Compares values, heights included, so direct writes to the public fields are noticed without
    // a dirty flag.
    if (!built_ || resolution != builtResolution_ || !(size == builtSize_) ||
        colorVariation != builtVariation_ || heights != builtHeights_ ||
        builtColors_ != std::vector<Color>{grassColor, dryGrassColor, dirtColor, rockColor})
        Rebuild();
}

int TerrainRenderer::chunkCount() {
    Refresh();
    return static_cast<int>(chunks_.size());
}

Mesh* TerrainRenderer::ChunkMesh(int chunk, int level) {
    Refresh();
    return chunks_.at(static_cast<std::size_t>(chunk)).levels[std::clamp(level, 0, kLevels - 1)].get();
}

int TerrainRenderer::LevelFor(int chunk, Vector3 eye, float detail) const {
    const Chunk& c = chunks_.at(static_cast<std::size_t>(chunk));
    // From the eye to the nearest point of the chunk's bounds.
    const Vector3 e = eye - transform().position();
    // An eye inside the bounds is its own nearest point, giving distance 0 and full detail.
    const Vector3 nearest{std::clamp(e.x, c.min.x, c.max.x), std::clamp(e.y, c.min.y, c.max.y),
                          std::clamp(e.z, c.min.z, c.max.z)};
    const float d = (nearest - e).magnitude();
    int level = 0;
    // The reach doubles per level: with detail 50, a distance of 120 passes 50 and 100 but not
    // 200, giving level 2 if there are that many.
    for (float reach = detail; level + 1 < kLevels && d > reach; reach *= 2)
        ++level;
    return level;
}

void TerrainRenderer::Collect(const Camera& camera, DrawList& out) {
    Refresh();
    const Vector3 eye = camera.transform().position();
    // The quality setting stretches or shrinks the distance at which detail starts to drop.
    const float detail = detailDistance * QualitySettings::DetailScaleAt(QualitySettings::Current());
    // The grid is placed by position only, like the terrain it mirrors.
    const Matrix4x4 model = Matrix4x4::Translate(transform().position());
    for (int i = 0; i < static_cast<int>(chunks_.size()); ++i) {
        // An orthographic view (a map) shows every chunk at one scale: all in full.
        const int level = camera.orthographic ? 0 : LevelFor(i, eye, detail);
        Mesh* m = chunks_[static_cast<std::size_t>(i)].levels[level].get();
        if (!m->triangles().empty()) out.Add({m, &sharedMaterial(), model, color, sortingOrder, castShadows});
    }
}

} // namespace furrow
