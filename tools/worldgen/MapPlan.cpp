/*
 * Supplies the farm map as plain data, plus the two geometric formulas that go with it. Farm()
 * fills one MapPlan with literal coordinates in metres around the origin, and the generator's
 * other stages read from it. Entries refer to each other by exact name or exact coordinates and
 * nothing here checks those links, so an edit to one list often needs a matching edit in another.
 * RawHeight gives the relief before any place is levelled, and DistanceOutside measures how far a
 * point lies from a rectangle.
 */
#include "tools/worldgen/MapPlan.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace furrow::worldgen {

// Relies on min being no greater than max on both axes; then at most one side per axis gives a
// positive gap, and the 0 covers points between the sides. For the rectangle (47, 37) to (93, 83),
// the point (96, 87) has gaps 3 and 4, so the result is 5.
float Rect::DistanceOutside(Vector2 p) const {
    float dx = std::max({min.x - p.x, 0.0f, p.x - max.x});
    float dz = std::max({min.y - p.y, 0.0f, p.y - max.y});
    return std::sqrt(dx * dx + dz * dz);
}

float MapPlan::RawHeight(Vector2 p, float noise01) const {
    // Low and gentle around the farm, rising into real hills towards the
    // edges, and a rim along the border so the map ends in a skyline.
    float r = p.magnitude();
    // Grows from 3 to 14 with distance from the origin: at r = 130, halfway between 40 and 220, it
    // is 3 + 11 * 0.5 = 8.5.
    float amplitude = 3 + 11 * Mathf::SmoothStep(0, 1, Mathf::InverseLerp(40, 220, r));
    // The larger coordinate, not the radius, so the rim follows the square border; with size 512
    // it climbs from 226 to 256.
    float edge = std::max(std::fabs(p.x), std::fabs(p.y));
    float rim = 10 * Mathf::SmoothStep(0, 1, Mathf::InverseLerp(size * 0.5f - 30, size * 0.5f, edge));
    // With noise in 0..1 this gives 2 to 5 m near the origin and 12 to 26 m on the border, under
    // the default heightScale of 40.
    return 2 + amplitude * noise01 + rim;
}

// Relief keeps a reference to the plan it is given, so the returned value must be stored somewhere
// that outlives it.
MapPlan MapPlan::Farm() {
    MapPlan m;
    // Separate from the plan's own seed, which keeps its default of 1.
    m.noise.seed = 7;
    m.noise.frequency = 0.004f;
    m.noise.octaves = 3;
    m.noise.persistence = 0.45f;
    m.noise.lacunarity = 2.1f;

    // Takes the south-west corner, then the north-east one, and does not sort them.
    auto rect = [](float x0, float z0, float x1, float z1) { return Rect{{x0, z0}, {x1, z1}}; };

    // The farmyard is an L of level ground; the fields next to it share its level.
    m.flats = {
        {"Farmyard", {rect(-58, -46, 40, 4), rect(-40, 4, 46, 28), rect(-30, 28, 30, 48)}, 28, 1, ""},
        {"Field1", {rect(47, 37, 93, 83)}, 24, 1, ""},
        {"Field2", {rect(52, -68, 88, -32)}, 24, 1, "Farmyard"},
        {"Field3", {rect(-101, 37, -49, 73)}, 24, 1, ""},
        {"Field4", {rect(-84, -69, -56, -41)}, 24, 1, "Farmyard"},
        {"FuelStation", {rect(21, -104, 42, -86)}, 28, 1, ""},
        {"Shop", {rect(106, -136, 134, -110)}, 40, 1, ""},
        {"PigDealer", {rect(-146, -138, -114, -110)}, 28, 1, ""},
        {"WaterShop", {rect(148, 8, 172, 34)}, 28, 1, ""},
        {"GrainSellPoint", {rect(97, 76, 117, 97)}, 24, 1, "Field1"},
        {"LoggingArea", {rect(-156, 106, -124, 134)}, 28, 1, ""},
        {"TimberYard", {rect(178, -200, 222, -164)}, 28, 1, ""},
        {"Town", {rect(112, 112, 236, 236)}, 36, 0.8f, "", 7},
        {"DairyFactory", {rect(130, 130, 170, 166)}, 28, 1, "Town"},
    };

    using S = Surface;
    // TrafficGraph finds junctions by comparing coordinates exactly, so a meeting point must be
    // listed in both roads. RingRoad carries {100, 190} on a straight side for that reason: two
    // stretches of ring plus the end of TownStreet make the three a junction needs. A closed road
    // does not repeat its first point, as the closing leg is added later.
    m.roads = {
        {"SouthRoad", S::Asphalt, {{0, -22}, {0, -50}, {18, -72}, {18, -105}}, false},
        {"SouthernRoad", S::Asphalt, {{-130, -105}, {18, -105}, {120, -105}}, false},
        {"TimberRoad", S::Asphalt, {{120, -105}, {160, -112}, {185, -145}, {197, -166}}, false},
        {"EastRoad",
         S::Asphalt,
         {{26, 0}, {70, 0}, {120, 0}, {165, 4}, {205, 14}, {230, 44}, {230, 100}},
         false},
        {"CrossRoad", S::Asphalt, {{120, -105}, {120, 0}, {120, 60}, {120, 100}}, false},
        {"RingRoad",
         S::Asphalt,
         {{100, 100}, {120, 100}, {150, 100}, {230, 100}, {230, 190}, {230, 230}, {100, 230}, {100, 190}},
         true},
        {"TownStreet", S::Asphalt, {{100, 190}, {230, 190}}, false},
        {"DairyRoad", S::Asphalt, {{150, 100}, {150, 134}}, false},
        {"Field1Track", S::Gravel, {{120, 60}, {94, 60}}, false},
        {"Field2Track", S::Gravel, {{70, 0}, {70, -36}}, false},
        {"WestRoad", S::Gravel, {{-20, 0}, {-70, 0}, {-112, 0}, {-130, -24}, {-130, -105}}, false},
        {"Field4Track", S::Gravel, {{-70, 0}, {-70, -40}}, false},
        {"NorthRoad", S::Gravel, {{0, 30}, {0, 92}, {-75, 96}, {-120, 104}, {-136, 114}}, false},
        {"Field3Track", S::Gravel, {{-75, 96}, {-75, 74}}, false},
    };

    // Each area lies 2 or 3 m inside the flat of the same name, so move or resize the two
    // together.
    m.fields = {
        {"Field1", rect(50, 40, 90, 80)},
        {"Field2", rect(55, -65, 85, -35)},
        {"Field3", rect(-99, 39, -51, 71)},
        {"Field4", rect(-82, -67, -58, -43)},
    };

    // A gate's centre must lie on a side of its fence. The garden's, at {32, 18}, is on the side
    // from the last point back to the first, which exists only because the fence is closed.
    m.fences = {
        {"PigPaddockFence", {{22, -39}, {42, -39}, {42, -25}, {22, -25}}, true, {{{32, -25}, 4}}},
        {"YardFence", {{-20, -22}, {26, -22}}, false, {{{0, -22}, 10}}},
        {"CowPenFence", {{-58, -44}, {-46, -44}, {-46, -18}, {-58, -18}}, true, {{{-52, -18}, 4}}},
        // Clear of the yard's east side: the combine's header swings that wide onto the
        // east road, and passes the implement row's east end on the way to the north road.
        {"GardenFence", {{32, 12}, {45, 12}, {45, 25}, {32, 25}}, true, {{{32, 18}, 3}}},
        {"DealerPenFence",
         {{-128, -136}, {-116, -136}, {-116, -124}, {-128, -124}},
         true,
         {{{-122, -124}, 3}}},
    };

    // The north and south belts span the full width while the west and east ones stop at 232, so
    // the corners are not covered twice.
    m.woods = {
        {"Forest", rect(-230, 100, -100, 230), 6.5f, 0.8f, Wood::Forest},
        {"NorthEdge", rect(-256, 232, 256, 256), 12, 0.6f, Wood::Belt},
        {"SouthEdge", rect(-256, -256, 256, -232), 12, 0.6f, Wood::Belt},
        {"WestEdge", rect(-256, -232, -232, 232), 12, 0.6f, Wood::Belt},
        {"EastEdge", rect(232, -232, 256, 232), 12, 0.6f, Wood::Belt},
        {"Copse", rect(20, 115, 70, 150), 9, 0.55f, Wood::Copse},
        {"SouthWood", rect(-70, -170, -20, -140), 9, 0.6f, Wood::Copse},
        {"EastCopse", rect(160, -80, 200, -40), 9, 0.55f, Wood::Copse},
        {"WestWood", rect(-215, -60, -170, 10), 9, 0.6f, Wood::Copse},
        {"SouthWestWood", rect(-225, -225, -170, -170), 9, 0.65f, Wood::Copse},
        {"SouthCopse", rect(45, -175, 80, -145), 9, 0.5f, Wood::Copse},
        {"HillCopse", rect(160, 40, 200, 80), 9, 0.5f, Wood::Copse},
    };

    // The order of from and to decides which side is left: NorthRow runs east, so -9.5 puts its
    // fronts south of the line, at z = 220.5. Swapping the ends would move the row across the
    // road.
    m.streets = {
        {"NorthRow", {112, 230}, {222, 230}, -9.5f, 18},
        {"NorthOuterRow", {120, 230}, {222, 230}, 9.5f, 20},
        {"EastRow", {230, 112}, {230, 180}, 9.5f, 18},
        {"StreetSouthSide", {114, 190}, {220, 190}, -9.5f, 17},
        {"StreetNorthSide", {114, 190}, {220, 190}, 9.5f, 17},
    };

    // With the free-ride task givers south of the yard fence, one per vehicle kind.
    // The town street's west end on the ring road, and the dairy's gate.
    m.lights = {{{100, 190}, "RingRoad", {95.5f, 184}}};
    // Must equal the end point of a lane on that road exactly; otherwise no node is marked and no
    // error is raised.
    m.stops = {{"DairyRoad", {150, 134}}};
    m.spots = {
        {"Rescue point 1", {0, -20}},    {"Rescue point 2", {120, 0}},    {"Fuel station", {30, -95}},
        {"Shop", {120, -120}},           {"Pig dealer", {-130, -120}},    {"Water shop", {160, 20}},
        {"Dairy factory", {150, 140}},   {"Grain sell point", {110, 95}}, {"Logging area", {-140, 120}},
        {"Timber yard", {200, -180}},    {"Town edge", {190, 190}},       {"Tractor's giver", {-12, -30}},
        {"Combine's giver", {-12, -42}}, {"Loader's giver", {12, -42}},   {"Milk truck's giver", {12, -30}},
    };
    // These repeat names from m.roads, so renaming a road means changing it here too, as well as
    // in the lights and stops.
    m.avenues = {"EastRoad", "CrossRoad", "SouthRoad", "NorthRoad"};
    // The farmyard, and the town lot the bakery's service area uses.
    m.clearings = {rect(-30, -30, 30, 40), rect(170, 194, 190, 212)};
    return m;
}

} // namespace furrow::worldgen
