/*
 * Collects world-space triangles and solid boxes that touch one area, then bakes them into a
 * single Detour tile. AddTriangle and AddBox fill the flat vertex and index arrays and the list of
 * solids; Build is const and only reads them, so adding comes first and one builder can build
 * again with other settings. Build runs Recast's stages in order, each working on what the earlier
 * ones made: voxels, open spans, regions, contours, polygons, detail. Smart pointers hold the
 * Recast objects, so an early return frees them. A failed build returns null and leaves its reason
 * in the error string.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

// The flag every polygon carries, so that the default query filter takes it.
constexpr unsigned short kWalkableFlag = 1;
// Larger areas want tiles; one tile stores voxel coordinates in 16 bits.
constexpr int kMaxCellsAcross = 4096;
// ConfigFor divides this by the cell size, so with cells of 0.25 m the limit is 48 cells.
constexpr float kMaxEdgeMetres = 12;
// Counted in cells, so the real size follows the cell size: 64 cells of 0.15 m cover 1.44 square
// metres.
constexpr int kMinRegionCells = 8 * 8;     // smaller islands are dropped
constexpr int kMergeRegionCells = 20 * 20; // smaller regions join a neighbour
constexpr float kMaxContourError = 1.3f;   // in cells
// Detour's own limit (DT_VERTS_PER_POLYGON); dtCreateNavMeshData refuses a mesh with more.
constexpr int kVertsPerPolygon = 6;

// Keeps Recast's last error for the message of a failed build.
class BuildLog : public rcContext {
public:
    // Passing true turns logging on, without which rcContext never calls doLog. Nothing here reads
    // the timers.
    BuildLog() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // A later error replaces an earlier one; warnings and progress messages are ignored.
        if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<std::size_t>(length));
    }
};

// Recast's objects must go back through their own free functions, not delete. The function is a
// template argument, so the deleter holds no state.
template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Returns nullptr so that a caller can set the error and leave Build in one statement.
std::nullptr_t Fail(const BuildLog& log, std::string& error, const char* step) {
    error = std::string(step) + " failed";
    if (!log.lastError.empty()) error += ": " + log.lastError;
    return nullptr;
}

// Turns metres into whole cells, rounding against the agent: height and radius up, climb down.
// With cells of 0.15 m and 0.1 m, a radius of 0.4 m becomes 3 cells and a climb of 0.35 m becomes
// 3. Both cell sizes must be above zero, which Build checks first.
rcConfig ConfigFor(const NavMeshBuilder::Settings& s, const Bounds& area) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    Vector3 lo = area.min(), hi = area.max();
    std::copy(&lo.x, &lo.x + 3, cfg.bmin);
    std::copy(&hi.x, &hi.x + 3, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast compares the cosine of this angle with the upward part of a triangle's normal. Below
    // 90 degrees the cosine stays above zero, so vertical walls never count as ground.
    cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.0f, 89.9f);
    // Recast counts in cells; it needs an agent at least three cells tall.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.maxClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeMetres / cfg.cs);
    cfg.maxSimplificationError = kMaxContourError;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    return cfg;
}

// The convex outline of points seen from above, anticlockwise.
std::vector<Vector3> Outline(std::vector<Vector3> points) {
    // A monotone chain: with the points sorted by x, then z, one sweep forwards makes one side of
    // the outline and one sweep back makes the other. Height plays no part, so the eight corners
    // of an upright box leave four points. The list must not be empty, since size() - 1 would wrap
    // round.
    std::sort(points.begin(), points.end(),
              [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Twice the signed area of the triangle in x and z. Zero or less means no left turn, so the
    // middle point is dropped, and with it repeated and collinear points.
    auto turn = [](Vector3 o, Vector3 a, Vector3 b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The bound upper keeps this sweep from removing points of the first side. The last point is
    // already in the hull, so the sweep starts one before it.
    for (std::size_t i = points.size() - 1, upper = k + 1; i-- > 0;) {
        while (k >= upper && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The sweep back ends on the starting point, which is already the first entry.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

NavMeshBuilder::NavMeshBuilder(Bounds area) : area_(area) {}

// Keeps a triangle whole when its bounding box touches the area; the rasteriser later clips it to
// the grid. Corners are not shared, so each triangle adds three vertices and three indices.
void NavMeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    Bounds box = Bounds::FromMinMax(Vector3::Min(a, Vector3::Min(b, c)), Vector3::Max(a, Vector3::Max(b, c)));
    if (!box.Intersects(area_)) return;
    for (Vector3 v : {a, b, c}) {
        triangles_.push_back(static_cast<int>(vertices_.size() / 3));
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
}

void NavMeshBuilder::AddQuad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 outward) {
    // Swapping these two corners reverses the winding but keeps the diagonal from p0 to p2.
    if (Vector3::Dot(Vector3::Cross(p1 - p0, p2 - p0), outward) < 0) std::swap(p1, p3);
    AddTriangle(p0, p1, p2);
    AddTriangle(p0, p2, p3);
}

// Stores the box twice: as twelve triangles, which give it a top to walk on and sides, and as a
// solid, with which Build clears the ground inside.
void NavMeshBuilder::AddBox(Vector3 center, Quaternion rotation, Vector3 half) {
    Vector3 axes[3] = {rotation * Vector3{half.x, 0, 0}, rotation * Vector3{0, half.y, 0},
                       rotation * Vector3{0, 0, half.z}};
    std::vector<Vector3> corners;
    // The bits of i pick the signs: i = 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + axes[0] * (i & 1 ? 1.0f : -1.0f) + axes[1] * (i & 2 ? 1.0f : -1.0f) +
                          axes[2] * (i & 4 ? 1.0f : -1.0f));
    Bounds box = Bounds::FromMinMax(corners[0], corners[0]);
    for (Vector3 p : corners)
        box = Bounds::FromMinMax(Vector3::Min(box.min(), p), Vector3::Max(box.max(), p));
    if (!box.Intersects(area_)) return;
    for (int i = 0; i < 3; ++i) {
        Vector3 u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
        // Both sides list their corners in the same order, so one of the two comes out reversed;
        // AddQuad turns it round by the outward vector.
        for (float side : {-1.0f, 1.0f}) {
            Vector3 c = center + axes[i] * side;
            AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, axes[i] * side);
        }
    }
    Solid solid{{}, box.min().y, box.max().y};
    for (Vector3 p : Outline(corners))
        solid.outline.insert(solid.outline.end(), {p.x, p.y, p.z});
    solids_.push_back(std::move(solid));
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const Settings& settings, std::string& error) const {
    // Written as negated tests so that NaN is refused as well.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0)) {
        error = "cell size and height must be above zero";
        return nullptr;
    }
    if (triangles_.empty()) {
        error = "no geometry in the area";
        return nullptr;
    }
    rcConfig cfg = ConfigFor(settings, area_);
    // Checked before any voxel memory is taken. A 20 m side with cells of 0.15 m makes 133 cells.
    if (cfg.width < 1 || cfg.height < 1 || cfg.width > kMaxCellsAcross || cfg.height > kMaxCellsAcross) {
        error = "the area is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells; one mesh takes 1 to " + std::to_string(kMaxCellsAcross) + " a side";
        return nullptr;
    }
    BuildLog log;
    const int vertexCount = static_cast<int>(vertices_.size() / 3);
    const int triangleCount = static_cast<int>(triangles_.size() / 3);

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(log, error, "making the voxel grid");
    // Triangles start as not walkable and only those under the slope limit are raised. Steep ones
    // are still voxelised, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, vertices_.data(), vertexCount, triangles_.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&log, vertices_.data(), vertexCount, triangles_.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
        return Fail(log, error, "voxelising the triangles");
    // The order matters: this filter makes low obstacles such as kerbs walkable again, and the
    // next ones then take away ledges and spans with too little headroom.
    rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);

    CompactPtr open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
        return Fail(log, error, "finding the open spans");
    // The compact heightfield holds its own data, so the voxels can go before the later stages
    // allocate more.
    solid.reset();
    // Recast sees surfaces, not volumes: the ground inside a box would be an
    // open room. Clear it, keeping the box's top.
    for (const Solid& s : solids_)
        rcMarkConvexPolyArea(&log, s.outline.data(), static_cast<int>(s.outline.size() / 3),
                             s.bottom - cfg.ch, s.top - cfg.ch, RC_NULL_AREA, *open);
    // Shrinks the ground by the agent's radius, so that its centre may follow the mesh's edge.
    // This comes after the solids are cleared so that they get the same clearance.
    if (!rcErodeWalkableArea(&log, cfg.walkableRadius, *open))
        return Fail(log, error, "keeping clear of walls");
    // rcBuildRegions grows its regions from the distance field, so that must be built first.
    if (!rcBuildDistanceField(&log, *open) ||
        !rcBuildRegions(&log, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(log, error, "dividing the ground into regions");

    ContoursPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&log, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail(log, error, "tracing the region outlines");
    PolyMeshPtr mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&log, *contours, cfg.maxVertsPerPoly, *mesh))
        return Fail(log, error, "making the polygons");
    DetailPtr detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&log, *mesh, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail(log, error, "fitting the polygons to the ground");
    // Gives an empty result its own message; dtCreateNavMeshData would just refuse it.
    if (mesh->npolys == 0) {
        error = "nothing in the area is walkable for this agent";
        return nullptr;
    }
    std::fill(mesh->flags, mesh->flags + mesh->npolys, kWalkableFlag);
    // Voxel tops lie up to a cell height above the ground: centre them on it.
    mesh->bmin[1] -= cfg.ch * 0.5f;
    // Polygon vertices are cell counts from bmin, so moving the box moves them. Detail vertices
    // are in world units and are moved one by one.
    mesh->bmax[1] -= cfg.ch * 0.5f;
    for (int i = 0; i < detail->nverts; ++i)
        detail->verts[3 * i + 1] -= cfg.ch * 0.5f;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyFlags = mesh->flags;
    params.polyAreas = mesh->areas;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
    // Detour takes metres where Recast took cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "packing the navigation mesh failed";
        return nullptr;
    }
    Bounds bounds = Bounds::FromMinMax({mesh->bmin[0], mesh->bmin[1], mesh->bmin[2]},
                                       {mesh->bmax[0], mesh->bmax[1], mesh->bmax[2]});
    // FromTile takes over the data even when it fails, so nothing is freed here.
    return NavMeshData::FromTile(data, size, bounds, {settings.agentRadius, settings.agentHeight}, error);
}

} // namespace furrow
