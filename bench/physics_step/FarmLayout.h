#pragma once
#include "engine/math/Vector3.h"

#include <vector>

namespace furrow::bench {

// Where everything of the benchmark farm goes, shared by the world built
// on our engine and the one built on Bullet alone: rolling ground, six
// tractors with trailers circling over a field of trigger cells, a pile of
// loose crates and an implement bar sweeping the field.
struct FarmLayout {
    static constexpr int kResolution = 257;
    static constexpr float kSize = 256; // metres; the grid's corner is at -kSize / 2
    static constexpr float kHeightScale = 3;
    static constexpr int kTractors = 6;
    static constexpr int kCrates = 60;
    static constexpr Vector3 kCellSize{2, 0.4f, 2};
    static constexpr Vector3 kBarSize{20, 1, 2};
    static constexpr Vector3 kCrateSize{0.6f, 0.6f, 0.6f};
    static constexpr float kDt = 0.02f;

    FarmLayout();
    // Ground height (bilinear, good enough to place things on).
    float GroundAt(float x, float z) const;
    std::vector<Vector3> Cells(int count) const;
    struct Spot {
        Vector3 position;
        float yaw;
    };
    std::vector<Spot> Tractors() const;
    std::vector<Vector3> Crates() const;
    // The implement's centre at a step: across the field and back.
    Vector3 Bar(int step) const;

    std::vector<float> heights; // 0..1, row by row along +Z
};

} // namespace furrow::bench
