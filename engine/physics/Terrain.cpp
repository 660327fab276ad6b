/*
 * Keeps a height grid in step with the terrain's settings and answers height and normal queries on
 * it. Setters only store values; the next read that goes through Refresh compares them with the
 * snapshot in built_ and rebuilds if they differ. A rebuild fills the 0..1 values, then the
 * metres, then the range and version. World queries turn a position into grid coordinates, pick a
 * cell and interpolate on one of its two triangles.
 */
#include "engine/physics/Terrain.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace furrow {

// Two points per side are the minimum, as cellSize divides by points minus one. Heights are
// compared by count and edit counter, not value by value.
Terrain::Built Terrain::Wanted() const {
    return {std::max(resolution_, 2), size_, heightScale_, heights_.size(), edits_, noise_};
}

// A const read may thus write the mutable members and change the vectors that heights() and
// heightsInMetres() returned by reference.
void Terrain::Refresh() const {
    Built wanted = Wanted();
    if (wanted == built_) return;
    built_ = wanted;
    int n = wanted.resolution;
    std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    // A list of any other length is passed over for noise: at resolution 129 it takes 16641
    // values.
    if (heights_.size() == count) {
        values_ = heights_;
    } else {
        Generate(n);
    }
    metres_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        metres_[i] = values_[i] * heightScale_;
    auto [lo, hi] = std::minmax_element(metres_.begin(), metres_.end());
    min_ = *lo;
    max_ = *hi;
    ++version_;
}

void Terrain::Generate(int n) const {
    values_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    Vector2 cell = cellSize();
    // Each seed reads another region of the noise plane.
    Vector2 origin = noise_.offset + Vector2{noise_.seed * 131.7f, noise_.seed * 71.3f};
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            float sum = 0, weight = 0, amplitude = 1, frequency = noise_.frequency;
            for (int o = 0; o < std::max(noise_.octaves, 1); ++o) {
                float px = origin.x + x * cell.x * frequency + o * 17.1f;
                float pz = origin.y + z * cell.y * frequency + o * 29.3f;
                sum += amplitude * Mathf::PerlinNoise(px, pz);
                weight += amplitude;
                amplitude *= noise_.persistence;
                frequency *= noise_.lacunarity;
            }
            // Dividing by the summed amplitudes keeps the range independent of the octave count:
            // three octaves at persistence 0.5 divide by 1.75.
            values_[static_cast<std::size_t>(z * n + x)] = Mathf::Clamp01(weight > 0 ? sum / weight : 0);
        }
    }
}

int Terrain::resolution() const {
    Refresh();
    return built_.resolution;
}

Vector2 Terrain::cellSize() const {
    float cells = static_cast<float>(std::max(resolution_, 2) - 1);
    return {size_.x / cells, size_.y / cells};
}

const std::vector<float>& Terrain::heights() const {
    Refresh();
    return values_;
}

const std::vector<float>& Terrain::heightsInMetres() const {
    Refresh();
    return metres_;
}

float Terrain::minHeight() const {
    Refresh();
    return min_;
}

float Terrain::maxHeight() const {
    Refresh();
    return max_;
}

unsigned Terrain::version() const {
    Refresh();
    return version_;
}

float Terrain::HeightAt(int x, int z) const {
    Refresh();
    int n = built_.resolution;
    x = std::clamp(x, 0, n - 1);
    z = std::clamp(z, 0, n - 1);
    return metres_[static_cast<std::size_t>(z * n + x)];
}

Vector3 Terrain::NormalAt(int x, int z) const {
    Vector2 cell = cellSize();
    float dx = (HeightAt(x + 1, z) - HeightAt(x - 1, z)) / (2 * cell.x);
    float dz = (HeightAt(x, z + 1) - HeightAt(x, z - 1)) / (2 * cell.y);
    return Vector3{-dx, 1, -dz}.normalized();
}

Vector2 Terrain::ToGrid(Vector3 worldPosition) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (worldPosition - t.position());
    Vector2 cell = cellSize();
    float last = static_cast<float>(resolution() - 1);
    return {std::clamp(local.x / cell.x, 0.0f, last), std::clamp(local.z / cell.y, 0.0f, last)};
}

namespace {
// The cell under a grid position and where in it: u along X, v along Z.
struct CellPoint {
    int x, z;
    float u, v;
};
CellPoint Locate(Vector2 g, int n) {
    // The last point belongs to the cell before it, so x + 1 stays on the grid: with n = 129, g.x
    // = 128 gives x = 127 and u = 1.
    int x = std::min(static_cast<int>(g.x), n - 2);
    int z = std::min(static_cast<int>(g.y), n - 2);
    return {x, z, g.x - x, g.y - z};
}
} // namespace

float Terrain::SampleHeight(Vector3 worldPosition) const {
    CellPoint p = Locate(ToGrid(worldPosition), resolution());
    float h00 = HeightAt(p.x, p.z), h10 = HeightAt(p.x + 1, p.z);
    float h01 = HeightAt(p.x, p.z + 1), h11 = HeightAt(p.x + 1, p.z + 1);
    if (p.u + p.v <= 1) return h00 + p.u * (h10 - h00) + p.v * (h01 - h00);
    // The far triangle is measured back from h11: with h00, h10, h01, h11 = 0, 2, 4, 10 and u =
    // 0.75, v = 0.5 this is 10 - 1.5 - 4 = 4.5.
    return h11 + (1 - p.u) * (h01 - h11) + (1 - p.v) * (h10 - h11);
}

Vector3 Terrain::SampleNormal(Vector3 worldPosition) const {
    CellPoint p = Locate(ToGrid(worldPosition), resolution());
    Vector2 cell = cellSize();
    float h00 = HeightAt(p.x, p.z), h10 = HeightAt(p.x + 1, p.z);
    float h01 = HeightAt(p.x, p.z + 1), h11 = HeightAt(p.x + 1, p.z + 1);
    // Each triangle is flat, so its slope comes from its own two edges along X and Z; the split
    // must match SampleHeight.
    float dx = p.u + p.v <= 1 ? h10 - h00 : h11 - h01;
    float dz = p.u + p.v <= 1 ? h01 - h00 : h11 - h10;
    Vector3 local = Vector3{-dx / cell.x, 1, -dz / cell.y}.normalized();
    return transform().rotation() * local;
}

void Terrain::SetResolution(int resolution) { resolution_ = resolution; }
void Terrain::SetSize(Vector2 size) { size_ = size; }
void Terrain::SetHeightScale(float scale) { heightScale_ = scale; }
void Terrain::SetNoise(const TerrainNoise& noise) { noise_ = noise; }
void Terrain::SetHeights(std::vector<float> heights) {
    heights_ = std::move(heights);
    // Marks new values of the same length as a change, which the count alone would miss.
    ++edits_;
}

} // namespace furrow
