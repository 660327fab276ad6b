/*
 * Computes the positions the benchmark farm is built from, by plain arithmetic and with no
 * randomness of its own. The constructor fills a height grid from two layers of noise, GroundAt
 * reads it back in metres, and the placing methods call GroundAt so that things start at a fitting
 * height. They keep no state, so equal arguments give equal places.
 */
#include "FarmLayout.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace furrow::bench {

FarmLayout::FarmLayout() : heights(static_cast<std::size_t>(kResolution * kResolution)) {
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x)
            heights[static_cast<std::size_t>(z * kResolution + x)] =
                0.7f * Mathf::PerlinNoise(x * 0.012f, z * 0.012f) +
                0.3f * Mathf::PerlinNoise(x * 0.05f, z * 0.05f);
}

float FarmLayout::GroundAt(float x, float z) const {
    float cell = kSize / (kResolution - 1);
    // Stopping just short of the last grid line keeps ix + 1 and iz + 1 inside the grid: at the
    // far edge gx is 255.999, so ix is 255 and its neighbour 256.
    float gx = std::clamp((x + kSize / 2) / cell, 0.0f, kResolution - 1.001f);
    float gz = std::clamp((z + kSize / 2) / cell, 0.0f, kResolution - 1.001f);
    int ix = static_cast<int>(gx), iz = static_cast<int>(gz);
    float u = gx - ix, v = gz - iz;
    auto h = [&](int i, int k) {
        return heights[static_cast<std::size_t>(k * kResolution + i)] * kHeightScale;
    };
    return Mathf::Lerp(Mathf::Lerp(h(ix, iz), h(ix + 1, iz), u),
                       Mathf::Lerp(h(ix, iz + 1), h(ix + 1, iz + 1), u), v);
}

std::vector<Vector3> FarmLayout::Cells(int count) const {
    // 50 cells a row over the field from (-50, -40).
    std::vector<Vector3> out;
    for (int i = 0; i < count; ++i) {
        // Cell 51 is the second of the second row: x = -49 + 2 = -47, z = -39 + 2 = -37.
        float x = -49 + (i % 50) * kCellSize.x, z = -39 + (i / 50) * kCellSize.z;
        out.push_back({x, GroundAt(x, z) + kCellSize.y / 2, z});
    }
    return out;
}

std::vector<FarmLayout::Spot> FarmLayout::Tractors() const {
    std::vector<Spot> out;
    for (int i = 0; i < kTractors; ++i) {
        // Two columns clear of the implement's lane.
        float x = i % 2 ? 32.0f : -32.0f, z = -25 + (i / 2) * 25.0f;
        out.push_back({{x, GroundAt(x, z) + 0.3f, z}, i * 60.0f});
    }
    return out;
}

std::vector<Vector3> FarmLayout::Crates() const {
    std::vector<Vector3> out;
    for (int i = 0; i < kCrates; ++i) {
        // A yard corner well away from the driving.
        float x = 85 + (i % 10) * 1.5f, z = -110 + (i / 10) * 1.5f;
        out.push_back({x, GroundAt(x, z) + kCrateSize.y, z});
    }
    return out;
}

Vector3 FarmLayout::Bar(int step) const {
    // 3 m/s over the rows, 80 m one way.
    float travel = std::fmod(step * kDt * 3.0f, 160.0f);
    // Folds the second half back: at step 2000 travel is 120, so z = -40 + 40 = 0.
    float z = -40 + (travel < 80 ? travel : 160 - travel);
    return {0, GroundAt(0, z) + 0.3f, z};
}

} // namespace furrow::bench
