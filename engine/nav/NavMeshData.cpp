/*
 * Wraps one Detour mesh and its query object, and answers nearest-point and path requests on them.
 * FromTile is the only way to make an instance, and it hands one out only when both objects are
 * ready, so the other methods use them without checking. CalculatePath snaps both ends to the
 * mesh, finds a corridor of polygons, then pulls it tight into corners. The query object keeps its
 * search nodes between calls, so even the const methods change shared state.
 */
#include "engine/nav/NavMeshData.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>

namespace furrow {

namespace {

constexpr int kMaxSearchNodes = 2048;
// A longer corridor is cut at this length; it then ends short of the target's polygon and the path
// is Partial.
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxCorners = 256;

// Every polygon carries the walkable flag, which the default filter takes.
const dtQueryFilter kFilter;

// Returns 0 both when the search fails and when no polygon lies in the box; onMesh has a meaning
// only for a nonzero result. Detour reads each vector as three floats in a row, so Vector3 must
// keep x, y and z together.
dtPolyRef Nearest(const dtNavMeshQuery& query, Vector3 point, Vector3 halfExtents, Vector3& onMesh) {
    dtPolyRef ref = 0;
    if (dtStatusFailed(query.findNearestPoly(&point.x, &halfExtents.x, &kFilter, &ref, &onMesh.x))) return 0;
    return ref;
}

} // namespace

void NavMeshData::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMeshData::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMeshData::~NavMeshData() = default;

std::unique_ptr<NavMeshData> NavMeshData::FromTile(unsigned char* data, int size, Bounds bounds,
                                                   Vector2 reach, std::string& error) {
    std::unique_ptr<NavMeshData> result(new NavMeshData);
    result->bounds_ = bounds;
    result->reach_ = reach;
    result->mesh_.reset(dtAllocNavMesh());
    result->query_.reset(dtAllocNavMeshQuery());
    // The mesh has not taken the data yet, so it must be freed here.
    if (!result->mesh_ || !result->query_) {
        dtFree(data);
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    if (dtStatusFailed(result->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data); // the mesh frees it only once it took it
        error = "the navigation mesh did not take its tile";
        return nullptr;
    }
    // From here on the mesh owns the tile data, and destroying result frees it.
    if (dtStatusFailed(result->query_->init(result->mesh_.get(), kMaxSearchNodes))) {
        error = "the navigation mesh query did not start";
        return nullptr;
    }
    return result;
}

int NavMeshData::polygonCount() const {
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots without a header hold no tile.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

std::optional<Vector3> NavMeshData::ClosestPoint(Vector3 point, Vector3 halfExtents) const {
    Vector3 onMesh;
    if (!Nearest(*query_, point, halfExtents, onMesh)) return std::nullopt;
    return onMesh;
}

bool NavMeshData::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::Invalid;
    Vector3 start, end;
    dtPolyRef startRef = Nearest(*query_, from, kPathSearchExtents, start);
    if (!startRef) return false;
    dtPolyRef endRef = Nearest(*query_, to, kPathSearchExtents, end);
    if (!endRef) {
        // Far off the mesh: head for the nearest point of the whole mesh.
        Vector3 offset = to - bounds_.center;
        // A box centred on the target that still covers the whole mesh: with a half size of 10 and
        // a target 50 from the centre, 60 reaches the far side.
        Vector3 all =
            bounds_.extents() + Vector3{std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)};
        endRef = Nearest(*query_, to, all, end);
        if (!endRef) return false;
    }

    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, &kFilter, polygons, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    bool reached = polygons[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    // When the corridor stops early, the path ends at the point of its last polygon nearest to the
    // target.
    Vector3 last = end;
    if (polygons[count - 1] != endRef)
        query_->closestPointOnPoly(polygons[count - 1], &end.x, &last.x, nullptr);

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &last.x, polygons, count, corners, nullptr, nullptr,
                                                &cornerCount, kMaxCorners)))
        return false;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});

    // Measured from the target asked for, not the snapped one, so a target too far off the mesh
    // gives Partial even when the corridor reached its polygon.
    Vector3 miss = to - last;
    bool near = std::hypot(miss.x, miss.z) <= reach_.x && std::fabs(miss.y) <= reach_.y;
    path.status = reached && near ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return true;
}

} // namespace furrow
