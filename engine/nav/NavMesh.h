#pragma once
#include "engine/nav/NavMeshPath.h"

#include <optional>
#include <vector>

namespace furrow {

class NavMeshWorld;

// Queries on the navigation meshes of the current world's surfaces.
class NavMesh {
public:
    // True when a path starts near from; path.status says whether it
    // reaches to or stops as near to it as the mesh allows.
    static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
    // The same, keeping only the corners.
    static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
    // The nearest point on any mesh no farther than maxDistance.
    static std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance);

private:
    static NavMeshWorld& Current();
};

} // namespace furrow
