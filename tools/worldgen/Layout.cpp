/*
 * Turns the relief of a map plan and its terrain into template files for ground, roads, fields,
 * fences, houses, trees and traffic. Building a Layout settles where houses and then trees stand;
 * after that the const methods only read those lists, the plan and the heights. Files() writes the
 * templates, with the roads first, because the traffic graph takes its heights from the finished
 * road slabs through RoadSurface. Plan positions are Vector2 with the map's centre at zero, and
 * their y is the world's z. Random choices come from generators seeded by the plan, so the order
 * of the draws is part of the result.
 */
#include "tools/worldgen/Layout.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Terrain.h"
#include "tools/worldgen/TrafficGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace furrow::worldgen {

namespace {

constexpr float kSlab = 0.3f;         // road slab thickness
constexpr float kPieceLength = 8;     // longest straight road slab
constexpr float kMinLift = 0.05f;     // road surface above the ground it covers
constexpr float kGroundMarker = 0.1f; // thickness of a stretch's ground trigger, its top on the surface
constexpr float kHouseHalf = 4.5f;    // half the footprint of a town house
constexpr float kMapMargin = 4;       // nothing placed this close to the map's edge

// Repeatable on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // Advances the state by one fixed step and mixes a copy of it, so each call uses up exactly
    // one draw.
    float Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 24 bits fit a float exactly, so the result can be 0 but never 1; the largest is
        // (2^24 - 1) / 2^24. Pick and the density test rely on it staying below 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint64_t state_;
};

// Works in double so the JSON shows short decimals: 0.1f would otherwise be written with the
// float's trailing digits.
double Round(float v, int digits = 2) {
    double scale = std::pow(10.0, digits);
    double r = std::round(static_cast<double>(v) * scale) / scale;
    // Negative zero also equals 0: -0.004 at two digits rounds to -0 and leaves here as 0.
    return r == 0 ? 0.0 : r; // no "-0"
}

Json Vec(float x, float y, float z, int digits = 2) {
    return Json::array({Round(x, digits), Round(y, digits), Round(z, digits)});
}
Json Vec(Vector3 v, int digits = 2) { return Vec(v.x, v.y, v.z, digits); }

// One child entry: position to 2 digits, rotation in degrees to 1, scale to 3. A zero rotation or
// a scale of one is left out, and RoadSurface fills in the same defaults when it reads entries
// back.
Json Instance(const std::string& templ, Vector3 position, Vector3 euler, Vector3 scale = Vector3::one()) {
    Json j;
    j["template"] = templ;
    j["position"] = Vec(position);
    if (euler != Vector3::zero()) j["rotation"] = Vec(euler, 1);
    if (scale != Vector3::one()) j["scale"] = Vec(scale, 3);
    return j;
}

// Heading in degrees that turns the local +Z axis along a ground direction.
float YawOf(Vector2 dir) { return Quaternion::LookRotation({dir.x, 0, dir.y}).eulerAngles().y; }

// A quarter turn that keeps the length: (1, 0) becomes (0, 1), so the left of +X is +Z.
Vector2 LeftOf(Vector2 dir) { return {-dir.y, dir.x}; }

// Walks the running sum of the shares with a single draw. With shares 0.4, 0.35 and 0.25, a draw
// of 0.5 passes 0.4 and stops at 0.75, the second kind.
const char* Pick(Rng& rng, std::initializer_list<std::pair<const char*, float>> kinds) {
    float r = rng.Next(), acc = 0;
    for (auto& [kind, share] : kinds) {
        acc += share;
        if (r < acc) return kind;
    }
    // Reached when the shares add up to slightly less than 1 and the draw falls in the gap.
    return kinds.begin()->first;
}

} // namespace

// Writes the JSON by hand around dump() so that line breaks fall between components, grid rows and
// children. Commas go before or after an item depending on the loop, and the text must stay valid
// JSON whichever keys are present.
std::string TemplateFile::Text() const {
    // The root's own keys first, one component a line; a height grid one row a line.
    std::ostringstream out;
    out << "{\n";
    bool first = true;
    for (auto& [key, value] : root.items()) {
        out << (first ? "" : ",\n") << "  \"" << key << "\": ";
        first = false;
        if (key != "components") {
            out << value.dump();
            continue;
        }
        out << "[\n";
        for (std::size_t c = 0; c < value.size(); ++c) {
            // A copy, because the heights are erased from it below while the root has to stay
            // whole.
            Json comp = value[c];
            if (comp.contains("heights") && comp.contains("resolution")) {
                Json grid = comp["heights"];
                comp.erase("heights");
                std::string head = comp.dump();
                // Drops the closing brace so the heights can be appended as the last key; the
                // brace comes back after the grid. The object still holds its resolution here, so
                // the comma that follows is valid.
                head.pop_back();
                int n = comp["resolution"].get<int>();
                out << "    " << head << ", \"heights\": [\n";
                // A new line starts at each multiple of the resolution: with 3 samples a row, at
                // indices 0, 3 and 6. The resolution must not be zero.
                for (std::size_t i = 0; i < grid.size(); ++i)
                    out << (i % static_cast<std::size_t>(n) == 0 ? (i ? ",\n      " : "      ") : ",")
                        << grid[i].dump();
                out << "\n    ]}";
            } else {
                out << "    " << comp.dump();
            }
            out << (c + 1 < value.size() ? ",\n" : "\n");
        }
        out << "  ]";
    }
    // If the root had no keys there is nothing to separate, so the comma is dropped.
    out << (first ? "" : ",\n") << "  \"children\": [\n";
    for (std::size_t g = 0; g < groups.size(); ++g) {
        out << "    {\"name\": " << Json(groups[g].first).dump() << ", \"children\": [\n";
        const auto& items = groups[g].second;
        for (std::size_t i = 0; i < items.size(); ++i)
            out << "      " << items[i].dump() << (i + 1 < items.size() ? ",\n" : "\n");
        out << "    ]}" << (g + 1 < groups.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

// Houses must come first: tree placement asks Clear, which reads the spots the houses have taken.
Layout::Layout(const Relief& relief, const Terrain& terrain) : relief_(relief), terrain_(terrain) {
    PlaceHouses();
    PlaceTrees();
}

float Layout::Ground(Vector2 p) const { return terrain_.SampleHeight({p.x, 0, p.y}); }

// Whether a tree of this radius may stand at p. The map's edge is tested against the centre alone;
// the other tests widen their gap by the radius. Houses don't use it, since they have distances of
// their own to keep.
bool Layout::Clear(Vector2 p, float radius) const {
    const MapPlan& plan = relief_.plan();
    float limit = plan.size * 0.5f - kMapMargin;
    if (std::fabs(p.x) > limit || std::fabs(p.y) > limit) return false;
    // The distance counts from the road's centre line, so half the width is added: for a road 8
    // wide and a radius of 1 the centre must be at least 4 + 3 + 1 = 8 away.
    if (relief_.DistanceToRoad(p) < plan.roadWidth * 0.5f + 3 + radius) return false;
    if (relief_.DistanceToFlat(p) < 2 + radius) return false;
    for (const Rect& r : plan.clearings)
        if (r.DistanceOutside(p) < radius) return false;
    // The 4 leaves room for what FieldsFile puts around a field: a headland 2 wide and corner
    // markers 2.5 out on both axes, about 3.5 from the corner.
    for (const FieldPlan& f : plan.fields)
        if (f.area.DistanceOutside(p) < 4 + radius) return false;
    for (auto& [at, r] : houseSpots_)
        if (Vector2::Distance(at, p) < r + radius) return false;
    return true;
}

// Walks each street and tries a house at every spacing. A spot that fails a test is skipped, not
// moved, and earlier streets win over later ones because accepted houses block their neighbours.
void Layout::PlaceHouses() {
    const MapPlan& plan = relief_.plan();
    // Trees have a generator with another seed, so a change in how many draws the houses take does
    // not shift the draws of the trees.
    Rng rng(plan.seed * 7919u + 1);
    for (const StreetPlan& s : plan.streets) {
        Vector2 dir = (s.to - s.from).normalized();
        // The sign of the setback picks the side of the street, zero counting as left; its size is
        // the gap between the street line and the near side of the house.
        float sign = s.setback >= 0 ? 1.0f : -1.0f;
        Vector2 out = LeftOf(dir) * sign;
        float length = Vector2::Distance(s.from, s.to);
        // The 0.01 keeps the last spot when rounding pushes t just past the end: a street of 60
        // with spacing 20 tries 0, 20, 40 and 60. The spacing must be positive or t never
        // advances.
        for (float t = 0; t <= length + 0.01f; t += s.spacing) {
            const char* kind =
                Pick(rng, {{"TownHouseA", 0.4f}, {"TownHouseB", 0.35f}, {"TownHouseC", 0.25f}});
            // Kind and jitter are drawn before any test, so a rejected spot uses as many draws as
            // an accepted one.
            float jitter = rng.Range(-1.5f, 1.5f);
            // With a setback of -6 the centre lies 10.5 to the right of the street line. The road
            // test below allows half a unit less than this distance, so a road along the street
            // line does not reject its own houses.
            Vector2 centre = s.from + dir * (t + jitter) + out * (std::fabs(s.setback) + kHouseHalf);
            float limit = plan.size * 0.5f - kMapMargin - kHouseHalf;
            if (std::fabs(centre.x) > limit || std::fabs(centre.y) > limit) continue;
            // Not on another road, a place or a neighbour.
            if (relief_.DistanceToRoad(centre) < std::fabs(s.setback) + kHouseHalf - 0.5f) continue;
            if (relief_.DistanceToFlat(centre) < kHouseHalf * 1.5f) continue;
            bool cleared = false;
            for (const Rect& r : plan.clearings)
                cleared = cleared || r.DistanceOutside(centre) < kHouseHalf;
            if (cleared) continue;
            // A taken spot has radius 4.5 * 1.6 = 7.2, so with the new house's 4.5 two centres are
            // at least 11.7 apart.
            bool crowded = false;
            for (auto& [at, r] : houseSpots_)
                crowded = crowded || Vector2::Distance(at, centre) < r + kHouseHalf;
            if (crowded) continue;
            Vector2 front = -out;
            // Ends as the highest ground under the centre and the four corners, so on a slope the
            // terrain does not rise above the base at these points.
            float base = Ground(centre);
            for (float a : {-1.0f, 1.0f})
                for (float b : {-1.0f, 1.0f})
                    base = std::max(base, Ground(centre + dir * (a * kHouseHalf) + out * (b * kHouseHalf)));
            houses_.push_back({s.name, kind, centre, base, YawOf(front), 1});
            // The radius of 7.2 also covers the corners of the footprint, about 6.4 from the
            // centre, so trees tested against it stay off the house.
            houseSpots_.push_back({centre, kHouseHalf * 1.6f});
        }
    }
}

// Fills the woods cell by cell and then lines the avenues. Trees are tested against houses, roads,
// flats, clearings and fields but not against each other; in a wood the grid itself keeps them
// apart.
void Layout::PlaceTrees() {
    const MapPlan& plan = relief_.plan();
    Rng rng(plan.seed * 104729u + 3);
    auto plant = [&](const std::string& group, const char* kind, Vector2 at, float scale, float yaw) {
        trees_.push_back({group, kind, at, Ground(at) - 0.15f, yaw, scale});
    };
    for (const WoodPlan& w : plan.woods) {
        Vector2 size = w.area.size();
        // Only whole cells are planted: 100 wide at spacing 6 gives 16 cells, and the last 4 stay
        // bare. A wood narrower than its spacing still gets one cell.
        int nx = std::max(1, static_cast<int>(size.x / w.spacing));
        int nz = std::max(1, static_cast<int>(size.y / w.spacing));
        for (int iz = 0; iz < nz; ++iz)
            for (int ix = 0; ix < nx; ++ix) {
                // All six draws of a cell happen before the test that may drop it. Moving that
                // test up would change every tree after the first one dropped.
                float keep = rng.Next();
                Vector2 at = w.area.min + Vector2{(static_cast<float>(ix) + 0.5f) * w.spacing,
                                                  (static_cast<float>(iz) + 0.5f) * w.spacing};
                // Braces fix the order of the two draws, x before z; function arguments in
                // parentheses would leave it to the compiler. A shift of 0.35 keeps a tree inside
                // its cell, so neighbours are at least 0.3 of the spacing apart, or 1.8 at spacing
                // 6.
                at += Vector2{rng.Range(-0.35f, 0.35f), rng.Range(-0.35f, 0.35f)} * w.spacing;
                const char* kind =
                    w.kind == Wood::Forest ? Pick(rng, {{"TreePine", 0.7f}, {"TreeBirch", 0.3f}})
                    : w.kind == Wood::Belt
                        ? Pick(rng, {{"TreePine", 0.65f}, {"TreeOak", 0.2f}, {"TreeBirch", 0.15f}})
                        : Pick(rng, {{"TreeOak", 0.45f},
                                     {"TreeBirch", 0.25f},
                                     {"TreePine", 0.15f},
                                     {"Bush", 0.15f}});
                float scale = rng.Range(0.8f, 1.25f), yaw = rng.Range(0, 360);
                // The density is the share of cells kept before the clearance test: 1 keeps all of
                // them, since a draw is below 1, and 0 keeps none.
                if (keep >= w.density || !Clear(at, 1.5f)) continue;
                // Forest stands are blocks of about 30 m, each a group of its own.
                std::string group = w.name;
                if (w.kind == Wood::Forest) {
                    // Four blocks make a row: 70 along x and 40 along z from the wood's corner
                    // give bx 2 and bz 1, hence Stand7. Numbers stay distinct only while the wood
                    // is at most 130 wide. TreesFile finds the forest by this prefix, so no other
                    // group may begin with it.
                    int bx = static_cast<int>((at.x - w.area.min.x) / 32.5f);
                    int bz = static_cast<int>((at.y - w.area.min.y) / 32.5f);
                    group = "Stand" + std::to_string(bz * 4 + bx + 1);
                }
                plant(group, kind, at, scale, yaw);
            }
    }
    // Avenues: a tree every so often on both sides of a road, where there is room.
    for (const RoadProfile& r : relief_.roads()) {
        if (std::find(plan.avenues.begin(), plan.avenues.end(), r.road->name) == plan.avenues.end()) continue;
        float travelled = 0;
        for (std::size_t i = 1; i < r.points.size(); ++i) {
            Vector2 a = r.points[i - 1], b = r.points[i];
            travelled += Vector2::Distance(a, b);
            // Trees stand only at profile points, so the real gap is the first multiple of the
            // point spacing that reaches 16: points 5 apart give a pair every 20.
            if (travelled < 16) continue;
            travelled = 0;
            Vector2 side = LeftOf((b - a).normalized());
            for (float sign : {-1.0f, 1.0f}) {
                // Both sides take the same number of draws whether or not a tree is planted, which
                // keeps the rest of the avenue steady when one spot is blocked.
                float keep = rng.Next();
                const char* kind = Pick(rng, {{"TreeOak", 0.55f}, {"TreeBirch", 0.45f}});
                float scale = rng.Range(0.85f, 1.15f), yaw = rng.Range(0, 360);
                // Beside a straight road 8 wide, Clear asks for 8 from the centre line, so the
                // nearest offset of 8.5 passes.
                Vector2 at = b + side * (sign * rng.Range(8.5f, 10.5f));
                if (keep < 0.65f && Clear(at, 1.0f)) plant(r.road->name + "Trees", kind, at, scale, yaw);
            }
        }
    }
}

TemplateFile Layout::TerrainFile() const {
    const MapPlan& plan = relief_.plan();
    float half = plan.size * 0.5f;
    TemplateFile f;
    f.name = "FarmTerrain";
    f.root["name"] = f.name;
    f.root["layer"] = "Ground";
    // The template's origin is the map's south-west corner, which puts the centre of the map at
    // the world's zero. The children below therefore use coordinates from 0 to the size, unlike
    // the plan.
    f.root["position"] = Vec(-half, 0, -half);
    Json terrain = {{"type", "Terrain"},
                    {"resolution", plan.resolution},
                    {"size", Json::array({plan.size, plan.size})},
                    {"heightScale", plan.heightScale}};
    Json grid = Json::array();
    // Text() needs these in rows of the resolution given above, in the order the terrain holds
    // them.
    for (float h : terrain_.heights())
        grid.push_back(Round(h, 4));
    terrain["heights"] = grid;
    f.root["components"] = Json::array({terrain,
                                        {{"type", "TerrainCollider"}},
                                        {{"type", "TerrainRenderer"},
                                         {"castShadows", false},
                                         {"grassColor", "#5f8d3d"},
                                         {"dryGrassColor", "#97a055"},
                                         {"dirtColor", "#8f7452"},
                                         {"rockColor", "#86827a"},
                                         {"colorVariation", 0.05}}});
    // Walls just inside the edges keep vehicles on the map.
    std::vector<Json> walls;
    // Centres lie half a thickness inside the edge, so the outer face is flush with it: on a map
    // of 400 the north wall covers z from 398 to 400. Nothing is planted there, as kMapMargin is
    // 4.
    const float wall = 2, height = 80;
    struct Side {
        const char* name;
        Vector3 centre, size;
    } sides[] = {
        {"NorthBound", {half, height * 0.5f, plan.size - wall * 0.5f}, {plan.size, height, wall}},
        {"SouthBound", {half, height * 0.5f, wall * 0.5f}, {plan.size, height, wall}},
        {"EastBound", {plan.size - wall * 0.5f, height * 0.5f, half}, {wall, height, plan.size}},
        {"WestBound", {wall * 0.5f, height * 0.5f, half}, {wall, height, plan.size}},
    };
    for (const Side& s : sides)
        walls.push_back({{"name", s.name},
                         {"position", Vec(s.centre)},
                         {"components", Json::array({{{"type", "BoxCollider"}, {"size", Vec(s.size)}}})}});
    f.groups.push_back({"Bounds", walls});
    return f;
}

// Works in passes: a lift for each road, then how the roads share their corner points, then slabs,
// ground triggers and dashes stretch by stretch, and last the pads. The second pass must be
// complete before any slab is laid, because a road's ends depend on roads later in the list.
TemplateFile Layout::RoadsFile() const {
    const MapPlan& plan = relief_.plan();
    const float width = plan.roadWidth, half = width * 0.5f;
    TemplateFile f;
    f.name = "FarmRoads";
    f.root["name"] = f.name;
    f.root["layer"] = "Ground";

    // Every road keeps one lift above its profile: enough that the ground
    // nowhere shows through the slab, so neighbouring slabs meet exactly.
    auto liftOf = [&](const RoadProfile& r) {
        float lift = kMinLift;
        for (std::size_t i = 1; i < r.points.size(); ++i) {
            Vector2 a = r.points[i - 1], b = r.points[i];
            Vector2 side = LeftOf((b - a).normalized());
            for (float t = 0; t <= 1.001f; t += 0.25f)
                for (float across = -half; across <= half + 0.01f; across += half * 0.5f) {
                    Vector2 p = Vector2::Lerp(a, b, t) + side * across;
                    float surface = Mathf::LerpUnclamped(r.heights[i - 1], r.heights[i], t);
                    // Compares the bare profile with the ground at five places across and five
                    // along each segment. If the ground stands 0.1 above the profile at one
                    // sample, the whole road is lifted by 0.13.
                    lift = std::max(lift, Ground(p) - surface + 0.03f);
                }
        }
        return lift;
    };

    // How the roads use each of their points: passing through (and turning
    // there or not) or ending there.
    struct Use {
        int passes = 0, ends = 0;
        bool turns = false, asphalt = false;
        float top = -1e9f;
    };
    // Keyed by exact coordinates, and only corner points are entered. Roads count as meeting only
    // if both have a corner with equal floats there; a near miss makes two separate entries.
    std::map<std::pair<float, float>, Use> uses;
    std::vector<float> lifts;
    for (const RoadProfile& r : relief_.roads()) {
        lifts.push_back(liftOf(r));
        std::size_t last = r.corners.size() - 1;
        for (std::size_t k = 0; k <= last; ++k) {
            // A closed road repeats its first point as its last corner, so counting both would
            // make one pass into two.
            if (r.road->closed && k == last) continue; // the first point again
            std::size_t c = r.corners[k];
            Use& u = uses[{r.points[c].x, r.points[c].y}];
            bool end = !r.road->closed && (k == 0 || k == last);
            ++(end ? u.ends : u.passes);
            if (!end) {
                // For the first corner of a closed road the one before it is last - 1, since last
                // is the same point. The corner after always exists, because the last corner is
                // either skipped or an end.
                Vector2 before = r.points[k == 0 ? r.corners[last - 1] : r.corners[k - 1]];
                Vector2 after = r.points[r.corners[k + 1]];
                Vector2 in = (r.points[c] - before).normalized(), out = (after - r.points[c]).normalized();
                // The limit is the cosine of about half a degree; smaller bends leave no gap worth
                // a pad.
                u.turns = u.turns || Vector2::Dot(in, out) < 0.99996f;
            }
            u.asphalt = u.asphalt || r.road->surface == Surface::Asphalt;
            // Roads meeting here can have different lifts, so the highest one sets the height of
            // the pad.
            u.top = std::max(u.top, r.heights[c] + lifts.back());
        }
    }
    // at() throws for an unknown point, which is fine for its callers: they pass only corners, and
    // those were all entered above.
    auto use = [&](Vector2 p) { return uses.at({p.x, p.y}); };

    for (std::size_t ri = 0; ri < relief_.roads().size(); ++ri) {
        const RoadProfile& r = relief_.roads()[ri];
        bool asphalt = r.road->surface == Surface::Asphalt;
        const std::string slab = asphalt ? "RoadAsphalt" : "RoadGravel";
        float lift = lifts[ri];
        std::vector<Json> items;
        for (std::size_t c = 0; c + 1 < r.corners.size(); ++c) {
            std::size_t from = r.corners[c], to = r.corners[c + 1];
            Vector2 a = r.points[from], dir = (r.points[to] - a).normalized();
            float run = Vector2::Distance(a, r.points[to]);
            // Takes the profile points between two corners to be evenly spaced, so that a distance
            // converts straight into an index.
            float spacing = run / static_cast<float>(to - from);
            // The surface level at a distance along this stretch.
            auto level = [&](float d) {
                // With points 2 apart, d = 5 gives u = 2.5, halfway between the third and fourth
                // point of the stretch. At the far end the index is held at to - 1, so the value
                // is read from the last segment and not from beyond the corner.
                float u = Mathf::Clamp(d / spacing, 0.0f, static_cast<float>(to - from));
                std::size_t i = std::min(from + static_cast<std::size_t>(u), to - 1);
                return Mathf::LerpUnclamped(r.heights[i], r.heights[i + 1],
                                            u - static_cast<float>(i - from)) +
                       lift;
            };
            // A road ending on another that passes there stops at its edge.
            float d0 = 0, d1 = run;
            // With roads 8 wide the slabs start 4 from the shared point. Where nothing passes
            // through, the road runs right up to the point and a pad may cover the meeting.
            if (!r.road->closed && c == 0 && use(a).passes > 0) d0 = half;
            if (!r.road->closed && c + 2 == r.corners.size() && use(r.points[to]).passes > 0) d1 = run - half;
            // Rounded up so no piece is longer than kPieceLength: from 4 to 30 there are 26 to
            // cover, giving 4 pieces of 6.5.
            std::size_t pieces =
                std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((d1 - d0) / kPieceLength)));
            for (std::size_t k = 0; k < pieces; ++k) {
                float s0 = d0 + (d1 - d0) * static_cast<float>(k) / static_cast<float>(pieces);
                // Same formula as the next piece's start, so both get the same point and height
                // and the slabs meet without a step.
                float s1 = d0 + (d1 - d0) * static_cast<float>(k + 1) / static_cast<float>(pieces);
                Vector2 p0 = a + dir * s0, p1 = a + dir * s1;
                Vector3 from3{p0.x, level(s0), p0.y}, to3{p1.x, level(s1), p1.y};
                Vector3 d = to3 - from3;
                Vector3 euler = Quaternion::LookRotation(d.normalized()).eulerAngles();
                // The points lie on the surface, so the centre moves down half a thickness along
                // the slab's own up axis, not the world's. The length is the sloped one, so pieces
                // on a hill still reach each other.
                Vector3 centre =
                    (from3 + to3) * 0.5f - Quaternion::Euler(euler) * Vector3::up() * (kSlab * 0.5f);
                items.push_back(Instance(slab, centre, euler, {width, kSlab, d.magnitude()}));
            }
            // The ground the traffic's spawn probe looks for: one thin trigger a stretch.
            {
                Vector2 mid = a + dir * ((d0 + d1) * 0.5f);
                Vector3 from3{(a + dir * d0).x, level(d0), (a + dir * d0).y};
                Vector3 to3{(a + dir * d1).x, level(d1), (a + dir * d1).y};
                Vector3 euler = Quaternion::LookRotation((to3 - from3).normalized()).eulerAngles();
                // Uses only the levels at the two ends, so the trigger is one straight plane while
                // the slabs follow the profile between them.
                float y = (level(d0) + level(d1)) * 0.5f - kGroundMarker * 0.5f;
                items.push_back(Instance(asphalt ? "RoadAsphaltGround" : "RoadGravelGround",
                                         {mid.x, y, mid.y}, euler, {width, kGroundMarker, d1 - d0}));
            }
            // Centre line dashes on asphalt, clear of the corners.
            if (!asphalt) continue;
            // Leaves at least 6 at both ends: a run of 24 gets dashes at 6 and 12, as 18 + 6 is
            // not below 24.
            for (float t = 6; t + 6 < run; t += 6) {
                Vector2 p = a + dir * t;
                // The rise over a distance of 2, halved, is the slope per unit, which tilts the
                // dash with the road.
                Vector3 along{dir.x, (level(t + 1) - level(t - 1)) * 0.5f, dir.y};
                Vector3 euler = Quaternion::LookRotation(along.normalized()).eulerAngles();
                items.push_back(
                    Instance("RoadLine", {p.x, level(t) + 0.005f, p.y}, euler, {0.15f, 0.02f, 2.5f}));
            }
        }
        f.groups.push_back({r.road->name, items});
    }
    // Round pads fill the gaps where a road turns, and cover the meeting of
    // roads that all end at one point; a little higher than the slabs so no
    // two surfaces fight.
    std::vector<Json> pads;
    for (auto& [at, u] : uses) {
        // A turn needs a disc as wide as the road plus a sliver. Where several roads only end,
        // 1.42 is just over the square root of 2, so the disc reaches the corners of their square
        // ends: 5.68 against 5.66 for a width of 8. Straight passes and lone ends get none.
        float across =
            u.passes > 0 && u.turns ? width + 0.04f : (u.passes == 0 && u.ends > 1 ? width * 1.42f : 0);
        if (across == 0) continue;
        float top = u.top + 0.015f;
        // A pad is two units tall before scaling, reaching one above its origin, so with a y scale
        // of 0.075 its centre goes 0.075 below the top. RoadSurface relies on the same measure.
        pads.push_back(Instance(u.asphalt ? "RoadAsphaltJoint" : "RoadGravelJoint",
                                {at.first, top - kSlab * 0.25f, at.second}, Vector3::zero(),
                                {across, kSlab * 0.25f, across}));
    }
    f.groups.push_back({"Joints", pads});
    return f;
}

TemplateFile Layout::FieldsFile() const {
    const MapPlan& plan = relief_.plan();
    TemplateFile f;
    f.name = "FarmFields";
    f.root["name"] = f.name;
    f.root["layer"] = "Ground";
    const float headland = 2;
    for (const FieldPlan& field : plan.fields) {
        Vector2 c = field.area.centre(), s = field.area.size();
        // The field is looked up by name among the flats, so the plan needs a flat of the same
        // name to give its level.
        float y = relief_.FlatHeight(field.name);
        std::vector<Json> items;
        items.push_back(
            Instance("FieldSoil", {c.x, y + 0.04f - 0.1f, c.y}, Vector3::zero(), {s.x, 0.2f, s.y}));
        // Ridges of ploughed earth along the field.
        for (float x = field.area.min.x + 1; x < field.area.max.x; x += 2)
            items.push_back(
                Instance("FieldFurrow", {x, y + 0.04f, c.y}, Vector3::zero(), {0.7f, 0.12f, s.y - 0.6f}));
        // The headland track around it and a marker post at each corner.
        float hx = s.x * 0.5f + headland * 0.5f, hz = s.y * 0.5f + headland * 0.5f;
        // The strips along x are longer by a headland at both ends and fill the corners, so the
        // other two need only the field's own length. A field of 60 by 40 gets strips of 64 and
        // 40, with markers at 32.5 and 22.5 from its centre.
        for (float sign : {-1.0f, 1.0f}) {
            items.push_back(Instance("FieldHeadland", {c.x, y + 0.03f - 0.1f, c.y + sign * hz},
                                     Vector3::zero(), {s.x + 2 * headland, 0.2f, headland}));
            items.push_back(Instance("FieldHeadland", {c.x + sign * hx, y + 0.03f - 0.1f, c.y},
                                     Vector3::zero(), {headland, 0.2f, s.y}));
        }
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f})
                items.push_back(Instance("FieldMarker", {c.x + a * (hx + 1.5f), y, c.y + b * (hz + 1.5f)},
                                         Vector3::zero()));
        f.groups.push_back({field.name + "Ground", items});
    }
    return f;
}

// Splits each side of a fence at its gates and fills what remains with stretched segments and
// posts. Each piece takes the ground height at its own start and is only turned, not tilted, so a
// fence steps along a slope.
TemplateFile Layout::FencesFile() const {
    const MapPlan& plan = relief_.plan();
    TemplateFile f;
    f.name = "FarmFences";
    f.root["name"] = f.name;
    const float segment = 3; // the FenceSegment template's length along +X
    for (const FencePlan& fence : plan.fences) {
        std::vector<Json> items;
        std::vector<Vector2> pts = fence.points;
        if (fence.closed) pts.push_back(pts.front());
        for (std::size_t e = 0; e + 1 < pts.size(); ++e) {
            Vector2 a = pts[e], b = pts[e + 1];
            float length = Vector2::Distance(a, b);
            Vector2 dir = (b - a).normalized();
            // The stretches of this side between its gates.
            std::vector<std::pair<float, float>> runs{{0, length}};
            for (const FencePlan::Gate& g : fence.gates) {
                float t = Vector2::Dot(g.centre - a, dir);
                // A gate belongs to a side if its centre lies on it within 0.01; others are left
                // for the sides that follow.
                if (t < 0 || t > length || Vector2::Distance(a + dir * t, g.centre) > 0.01f) continue;
                std::vector<std::pair<float, float>> next;
                for (auto [r0, r1] : runs) {
                    // Cuts the gate's span out of each run: 0 to 20 with a gate 4 wide at 8
                    // becomes 0 to 6 and 10 to 20. A run wholly on one side of the gate passes
                    // through unchanged, so gates can be cut in any order.
                    if (t - g.width * 0.5f > r0) next.push_back({r0, std::min(r1, t - g.width * 0.5f)});
                    if (t + g.width * 0.5f < r1) next.push_back({std::max(r0, t + g.width * 0.5f), r1});
                }
                runs = next;
                for (float side : {-0.5f, 0.5f}) {
                    Vector2 p = a + dir * (t + side * g.width);
                    items.push_back(Instance("GatePost", {p.x, Ground(p), p.y}, Vector3::zero()));
                }
            }
            // YawOf turns +Z along the direction, so +X needs 90 less: a side along +X has a yaw
            // of 90 there and 0 here.
            float yaw = YawOf(dir) - 90; // the segment runs along its +X
            for (auto [r0, r1] : runs) {
                // Rounded up and then scaled to fit exactly: a run of 10 takes 4 segments of 2.5,
                // each scaled to 0.833 of its length.
                int n = std::max(1, static_cast<int>(std::ceil((r1 - r0) / segment)));
                float step = (r1 - r0) / static_cast<float>(n);
                for (int k = 0; k < n; ++k) {
                    Vector2 p = a + dir * (r0 + step * static_cast<float>(k));
                    items.push_back(
                        Instance("FenceSegment", {p.x, Ground(p), p.y}, {0, yaw, 0}, {step / segment, 1, 1}));
                }
                // Only the far end gets a post here; on a closed fence the post at a side's start
                // corner comes from the side before it.
                Vector2 end = a + dir * r1;
                items.push_back(Instance("FencePost", {end.x, Ground(end), end.y}, Vector3::zero()));
            }
        }
        f.groups.push_back({fence.name, items});
    }
    return f;
}

TemplateFile Layout::TownFile() const {
    TemplateFile f;
    f.name = "FarmTown";
    f.root["name"] = f.name;
    std::map<std::string, std::vector<Json>> rows;
    std::vector<std::string> order;
    for (const Placed& h : houses_) {
        // The map sorts by name, so the order of first appearance is kept apart to list the
        // streets as they were placed.
        if (!rows.count(h.group)) order.push_back(h.group);
        rows[h.group].push_back(Instance(h.kind, {h.at.x, h.y, h.at.y}, {0, h.yaw, 0}));
    }
    for (const std::string& name : order)
        f.groups.push_back({name, rows[name]});
    return f;
}

// Called once for the forest and once for the rest; the group's prefix decides, so each tree lands
// in exactly one of the two files.
TemplateFile Layout::TreesFile(bool forest) const {
    TemplateFile f;
    f.name = forest ? "FarmForest" : "FarmTrees";
    f.root["name"] = f.name;
    std::map<std::string, std::vector<Json>> groups;
    std::vector<std::string> order;
    for (const Placed& t : trees_) {
        bool stand = t.group.rfind("Stand", 0) == 0;
        if (stand != forest) continue;
        if (!groups.count(t.group)) order.push_back(t.group);
        groups[t.group].push_back(
            Instance(t.kind, {t.at.x, t.y, t.at.y}, {0, t.yaw, 0}, {t.scale, t.scale, t.scale}));
    }
    // Sorts by number, since as text Stand10 would come before Stand2. The group name must have
    // digits right after the prefix or stoi throws.
    if (forest)
        std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a.substr(5)) < std::stoi(b.substr(5));
        });
    for (const std::string& name : order)
        f.groups.push_back({name, groups[name]});
    return f;
}

// Reads the slabs back from the finished template, so the rounding done by Instance is included.
// It goes through every item for each call.
float Layout::RoadSurface(const TemplateFile& roads, Vector2 p) const {
    // The top of the highest slab or pad over p, as the game will find it.
    float top = -1e9f;
    for (auto& [group, items] : roads.groups)
        for (const Json& item : items) {
            std::string kind = item["template"].get<std::string>();
            // Dashes and ground triggers lie over the slabs but are not the driving surface.
            if (kind == "RoadLine" || kind.ends_with("Ground")) continue;
            bool pad = kind.find("Joint") != std::string::npos;
            auto vec = [&](const char* key, Vector3 fallback) {
                if (!item.contains(key)) return fallback;
                const Json& v = item[key];
                return Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            };
            Vector3 at = vec("position", Vector3::zero()), scale = vec("scale", Vector3::one());
            Quaternion turn = Quaternion::Euler(vec("rotation", Vector3::zero()));
            // Turns the offset from the item's centre into the item's own axes and then divides by
            // its scale, so every slab becomes a unit square and every pad a circle of radius 0.5.
            Vector3 local = Quaternion::Inverse(turn) * (Vector3{p.x, at.y, p.y} - at);
            local = {local.x / scale.x, 0, local.z / scale.z};
            // 0.25 is that radius squared. Slabs get 0.001 extra on each side, so a point on the
            // seam between two rounded slabs does not slip through.
            bool inside = pad ? local.x * local.x + local.z * local.z <= 0.25f
                              : std::fabs(local.x) <= 0.501f && std::fabs(local.z) <= 0.501f;
            if (!inside) continue;
            // The height of the top face in the item's own units. Turning it back with the x and z
            // of the point gives the height on a sloping slab, not just at its centre.
            local.y = pad ? 1.0f : 0.5f;
            top = std::max(top, (at + turn * Vector3::Scale(local, scale)).y);
        }
    // Where no slab or pad covers the point the terrain's height is used.
    return top > -1e8f ? top : Ground(p);
}

std::vector<TemplateFile> Layout::Files() const {
    TemplateFile roads = RoadsFile();
    // The callback refers to the local roads, so the graph must be used up before this method
    // returns; File() is called within the return statement, while they still exist.
    TrafficGraph traffic(relief_.plan(), [&](Vector2 p) { return RoadSurface(roads, p); });
    return {TerrainFile(), roads,           FieldsFile(),     FencesFile(),
            TownFile(),    TreesFile(true), TreesFile(false), traffic.File()};
}

std::string Layout::Report() const {
    const MapPlan& plan = relief_.plan();
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "ground levels of the places (m):\n";
    for (const Flat& flat : plan.flats) {
        float worst = 0;
        // Only flats at full strength are meant to be level, so only they are checked, on a grid
        // of 1 from each rectangle's lower corner; the others show their height alone.
        if (flat.strength >= 1)
            for (const Rect& r : flat.rects)
                for (float x = r.min.x; x <= r.max.x; x += 1)
                    for (float z = r.min.y; z <= r.max.y; z += 1)
                        worst = std::max(worst, std::fabs(Ground({x, z}) - relief_.FlatHeight(flat.name)));
        out << "  " << flat.name << " " << relief_.FlatHeight(flat.name);
        if (flat.strength >= 1) out << "  (off level by at most " << worst << ")";
        out << "\n";
    }
    out << "ground at the places of the map plan (m):\n";
    for (auto& [name, at] : plan.spots)
        out << "  " << name << " (" << at.x << ", " << at.y << ") " << Ground(at) << "\n";
    out << "roads (steepest grade, %):\n";
    for (const RoadProfile& r : relief_.roads())
        out << "  " << r.road->name << " " << r.maxGrade * 100 << " at (" << r.steepest.x << ", "
            << r.steepest.y << ")\n";
    out << houses_.size() << " houses, " << trees_.size() << " trees\n";
    out << "terrain " << terrain_.minHeight() << " .. " << terrain_.maxHeight() << " m\n";
    return out.str();
}

} // namespace furrow::worldgen
