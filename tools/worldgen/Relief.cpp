/*
 * Turns noise into the finished height grid in three steps whose order matters. LevelFlats fixes a
 * height for each flat and blends the raw relief towards it; ProfileRoads samples that levelled
 * ground and solves the heights of the roads together; CutRoads then presses the profiles into the
 * grid. The steps hand over through heights_, flatHeights_ and roads_, which are complete once the
 * constructor returns. The distance queries afterwards read the stored road samples and the plan's
 * flats.
 */
#include "tools/worldgen/Relief.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace furrow::worldgen {

namespace {

// Road profiles are sampled at most this far apart.
constexpr float kStep = 2;
// How strongly a road keeps its neighbours' height against the ground's:
// the profile follows the ground smoothed over about forty metres.
constexpr float kStiffness = 0.998f;
// The road's band is levelled across this far beyond its edge, then blends
// back into the ground.
constexpr float kShoulder = 1.5f;
// Measured from the road's edge, not from the end of the shoulder. With a 5 m road the cut is full
// up to 4 m from the centre line and gone at 14.5 m.
constexpr float kBlend = 12;

float Smooth01(float from, float to, float v) {
    return Mathf::SmoothStep(0, 1, Mathf::InverseLerp(from, to, v));
}

// Distance from p to segment ab, and where along it (0..1) the nearest point is.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float& t) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Clamping makes a point beyond either end measure to that end. Two equal points have no
    // direction, so t stays 0 and the distance is to a.
    t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0;
    return Vector2::Distance(p, a + ab * t);
}

float DistanceToRects(const std::vector<Rect>& rects, Vector2 p) {
    float d = std::numeric_limits<float>::max();
    for (const Rect& r : rects)
        d = std::min(d, r.DistanceOutside(p));
    return d;
}

} // namespace

// The plan is kept by reference, and the road profiles point into it, so it must outlive this
// object. The noise needs resolution squared values. Cells lie between grid points, hence the
// minus one: 512 m over 129 points gives 4 m.
Relief::Relief(const MapPlan& plan, std::vector<float> noise01)
    : plan_(plan), n_(plan.resolution), cell_(plan.size / static_cast<float>(plan.resolution - 1)) {
    std::vector<float> raw(noise01.size());
    for (int j = 0; j < n_; ++j)
        for (int i = 0; i < n_; ++i) {
            std::size_t k = static_cast<std::size_t>(j * n_ + i);
            raw[k] = plan.RawHeight(GridPoint(i, j), noise01[k]);
        }
    LevelFlats(raw);
    ProfileRoads();
    CutRoads();
}

Vector2 Relief::GridPoint(int i, int j) const {
    float half = plan_.size * 0.5f;
    return {-half + static_cast<float>(i) * cell_, -half + static_cast<float>(j) * cell_};
}

float Relief::Bilinear(const std::vector<float>& grid, Vector2 p) const {
    float half = plan_.size * 0.5f;
    float gx = Mathf::Clamp((p.x + half) / cell_, 0.0f, static_cast<float>(n_ - 1));
    float gz = Mathf::Clamp((p.y + half) / cell_, 0.0f, static_cast<float>(n_ - 1));
    // Stopping at n_ - 2 keeps i + 1 inside the grid on the far edge: with 129 points, x = 256
    // gives gx = 128, i = 127 and u = 1, which reads the last point exactly.
    int i = std::min(static_cast<int>(gx), n_ - 2), j = std::min(static_cast<int>(gz), n_ - 2);
    float u = gx - static_cast<float>(i), v = gz - static_cast<float>(j);
    auto at = [&](int x, int z) { return grid[static_cast<std::size_t>(z * n_ + x)]; };
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(at(i, j), at(i + 1, j), u),
                                Mathf::LerpUnclamped(at(i, j + 1), at(i + 1, j + 1), u), v);
}

void Relief::LevelFlats(const std::vector<float>& raw) {
    // A flat's level is the mean of the ground it covers, to a tenth of a metre.
    for (const Flat& f : plan_.flats) {
        // Flats that borrow a level wait for the second loop, so they may name a flat later in the
        // list, and their own ground doesn't count in its mean. An unknown name makes at() throw.
        if (!f.sameAs.empty()) continue;
        if (f.level >= 0) {
            flatHeights_[f.name] = f.level;
            continue;
        }
        double sum = 0;
        int count = 0;
        for (int j = 0; j < n_; ++j)
            for (int i = 0; i < n_; ++i)
                if (DistanceToRects(f.rects, GridPoint(i, j)) == 0) {
                    sum += raw[static_cast<std::size_t>(j * n_ + i)];
                    ++count;
                }
        // Rectangles that fall between grid points cover none of them; the ground at the first
        // one's centre stands in for the mean.
        float level = count > 0 ? static_cast<float>(sum / count) : Bilinear(raw, f.rects.front().centre());
        flatHeights_[f.name] = std::round(level * 10) / 10;
    }
    for (const Flat& f : plan_.flats)
        if (!f.sameAs.empty()) flatHeights_[f.name] = flatHeights_.at(f.sameAs);

    heights_ = raw;
    for (int j = 0; j < n_; ++j)
        for (int i = 0; i < n_; ++i) {
            Vector2 p = GridPoint(i, j);
            // Inverse-distance weights make each flat exact inside its own
            // rectangles and blend neighbouring levels smoothly between them.
            float amount = 0, weightSum = 0, levelSum = 0;
            for (const Flat& f : plan_.flats) {
                float d = DistanceToRects(f.rects, p);
                float w = f.strength * (1 - Smooth01(0, f.margin, d));
                if (w <= 0) continue;
                // The largest weight sets how far the ground moves, so overlapping margins never
                // add up past full levelling. With strength 0.8 and no other flat near, raw ground
                // at 12 m and a level of 7 give 8 m. The 0.01 below avoids dividing by zero inside
                // a rectangle.
                amount = std::max(amount, w);
                float phi = w / (d * d + 0.01f);
                weightSum += phi;
                levelSum += phi * flatHeights_.at(f.name);
            }
            if (amount <= 0) continue;
            float& h = heights_[static_cast<std::size_t>(j * n_ + i)];
            h = Mathf::LerpUnclamped(h, levelSum / weightSum, amount);
        }
}

// Leaves height untouched when nothing is within reach. Partly levelled flats are skipped because
// their ground still slopes, so a road through one isn't pinned to a single level. On equal
// distances the later flat wins.
bool Relief::NearFlat(Vector2 p, float reach, float& height) const {
    float best = reach;
    bool found = false;
    for (const Flat& f : plan_.flats) {
        if (f.strength < 1) continue;
        float d = DistanceToRects(f.rects, p);
        if (d <= best) {
            best = d;
            height = flatHeights_.at(f.name);
            found = true;
        }
    }
    return found;
}

void Relief::ProfileRoads() {
    // A road whose levelled band would reach into a flat keeps the flat's level there.
    const float reach = plan_.roadWidth * 0.5f + kShoulder + 1;
    // One network of samples: roads share the sample where they meet, so
    // the levels of all roads are solved together and agree at junctions.
    struct Node {
        Vector2 at;
        float ground = 0, level = 0;
        bool pinned = false;
        std::vector<std::size_t> next;
    };
    std::vector<Node> nodes;
    std::map<std::pair<float, float>, std::size_t> corners;
    // Road points are matched by exact coordinates, so a slight difference leaves two separate
    // nodes. Samples between them are never shared, even where two roads cross.
    auto nodeAt = [&](Vector2 p, bool shared) {
        if (shared) {
            auto [it, fresh] = corners.try_emplace({p.x, p.y}, nodes.size());
            if (!fresh) return it->second;
        }
        nodes.push_back({p});
        return nodes.size() - 1;
    };
    std::vector<std::vector<std::size_t>> chains;
    for (const Road& road : plan_.roads) {
        RoadProfile prof;
        prof.road = &road;
        std::vector<Vector2> pts = road.points;
        if (road.closed) pts.push_back(road.points.front());
        std::vector<std::size_t> chain;
        for (std::size_t c = 0; c + 1 < pts.size(); ++c) {
            Vector2 a = pts[c], b = pts[c + 1];
            // Rounding up keeps the spacing within kStep: 28 m gives 14 steps, 3 m gives two of
            // 1.5 m. At least one step remains when both points coincide.
            int steps = std::max(1, static_cast<int>(std::ceil(Vector2::Distance(a, b) / kStep)));
            if (c == 0) {
                prof.corners.push_back(0);
                prof.points.push_back(a);
                chain.push_back(nodeAt(a, true));
            }
            for (int s = 1; s < steps; ++s) {
                prof.points.push_back(Vector2::Lerp(a, b, static_cast<float>(s) / static_cast<float>(steps)));
                chain.push_back(nodeAt(prof.points.back(), false));
            }
            prof.corners.push_back(prof.points.size());
            prof.points.push_back(b);
            chain.push_back(nodeAt(b, true));
        }
        // A junction gathers neighbours from each road through it: (120, 0) gets two from EastRoad
        // and two from CrossRoad, which ties their levels together.
        for (std::size_t i = 1; i < chain.size(); ++i) {
            nodes[chain[i - 1]].next.push_back(chain[i]);
            nodes[chain[i]].next.push_back(chain[i - 1]);
        }
        chains.push_back(std::move(chain));
        roads_.push_back(std::move(prof));
    }
    for (Node& n : nodes) {
        n.ground = Bilinear(heights_, n.at);
        n.pinned = NearFlat(n.at, reach, n.level);
        if (!n.pinned) n.level = n.ground;
    }
    // Each free sample settles at its neighbours' mean pulled a little
    // towards the ground (over-relaxed Gauss-Seidel).
    for (int iteration = 0; iteration < 50000; ++iteration) {
        float change = 0;
        for (Node& n : nodes) {
            if (n.pinned || n.next.empty()) continue;
            float mean = 0;
            for (std::size_t k : n.next)
                mean += nodes[k].level;
            mean /= static_cast<float>(n.next.size());
            // With a neighbour mean of 6 m and ground at 8 m the target is 6.004 m, so pinned
            // levels spread far along a road before the ground wins. Levels are updated in place,
            // and the loop ends once the largest step is below 1e-5 m.
            float target = kStiffness * mean + (1 - kStiffness) * n.ground;
            float step = 1.9f * (target - n.level);
            n.level += step;
            change = std::max(change, std::fabs(step));
        }
        if (change < 1e-5f) break;
    }
    for (std::size_t r = 0; r < roads_.size(); ++r) {
        RoadProfile& prof = roads_[r];
        for (std::size_t i : chains[r])
            prof.heights.push_back(nodes[i].level);
        for (std::size_t i = 1; i < prof.points.size(); ++i) {
            float run = Vector2::Distance(prof.points[i], prof.points[i - 1]);
            float grade = run > 0 ? std::fabs(prof.heights[i] - prof.heights[i - 1]) / run : 0;
            if (grade > prof.maxGrade) {
                prof.maxGrade = grade;
                prof.steepest = prof.points[i];
            }
        }
    }
}

void Relief::CutRoads() {
    const float half = plan_.roadWidth * 0.5f;
    std::vector<float> cut = heights_;
    for (int j = 0; j < n_; ++j)
        for (int i = 0; i < n_; ++i) {
            Vector2 p = GridPoint(i, j);
            // Starting at the cutoff means roads farther away never set a level. Among the rest,
            // the nearest segment alone decides it.
            float best = half + kBlend, level = 0;
            for (const RoadProfile& r : roads_)
                for (std::size_t s = 1; s < r.points.size(); ++s) {
                    float t = 0;
                    float d = SegmentDistance(p, r.points[s - 1], r.points[s], t);
                    if (d < best) {
                        best = d;
                        level = Mathf::LerpUnclamped(r.heights[s - 1], r.heights[s], t);
                    }
                }
            if (best >= half + kBlend) continue;
            // Flats keep their level right up to their edges.
            float w =
                (1 - Smooth01(half + kShoulder, half + kBlend, best)) * Smooth01(0, 3, DistanceToFlat(p));
            // Halfway through the blend, 9.25 m from the centre line of a 5 m road, w is 0.5 if
            // the nearest full flat is at least 3 m away. Inside such a flat it is 0; partly
            // levelled ground does get cut.
            float& h = cut[static_cast<std::size_t>(j * n_ + i)];
            h = Mathf::LerpUnclamped(h, level, w);
        }
    heights_ = std::move(cut);
}

// Measures to the centre line, so half the road width still has to be taken off to get the
// distance to the edge.
float Relief::DistanceToRoad(Vector2 p) const {
    float best = std::numeric_limits<float>::max();
    for (const RoadProfile& r : roads_)
        for (std::size_t s = 1; s < r.points.size(); ++s) {
            float t = 0;
            best = std::min(best, SegmentDistance(p, r.points[s - 1], r.points[s], t));
        }
    return best;
}

float Relief::DistanceToFlat(Vector2 p) const {
    float best = std::numeric_limits<float>::max();
    for (const Flat& f : plan_.flats)
        if (f.strength >= 1) best = std::min(best, DistanceToRects(f.rects, p));
    return best;
}

} // namespace furrow::worldgen
