#pragma once
#include "engine/math/Vector2.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Bounds.h"

#include <memory>
#include <optional>
#include <string>

class dtNavMesh;
class dtNavMeshQuery;

namespace furrow {

// One built navigation mesh (a single Detour tile) and the queries on it.
// Queries share one search buffer: use it from one thread.
class NavMeshData {
public:
    // How far from the mesh the start of a path may lie and still snap onto it.
    static constexpr Vector3 kPathSearchExtents{2, 4, 2};

    // Takes ownership of tile data made by dtCreateNavMeshData. A path is
    // complete when it ends within reach of its target: x across, y up.
    static std::unique_ptr<NavMeshData> FromTile(unsigned char* data, int size, Bounds bounds, Vector2 reach,
                                                 std::string& error);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    Bounds bounds() const { return bounds_; }
    int polygonCount() const;
    // The nearest point on the mesh within a box of the given half size.
    std::optional<Vector3> ClosestPoint(Vector3 point, Vector3 halfExtents) const;
    // Fills path; false (and an invalid path) when from is not near the mesh.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    NavMeshData() = default;

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    Bounds bounds_;
    Vector2 reach_;
};

} // namespace furrow
