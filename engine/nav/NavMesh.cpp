/*
 * Forwards static path and position queries to the NavMeshWorld of whichever world is current at
 * the time of the call.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace furrow {

NavMeshWorld& NavMesh::Current() { return World::Current().Get<NavMeshWorld>(); }

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
    return Current().CalculatePath(from, to, path);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    NavMeshPath path;
    bool found = Current().CalculatePath(from, to, path);
    // Replaces whatever the caller's vector held, even when no path was found.
    corners = std::move(path.corners);
    return found;
}

std::optional<Vector3> NavMesh::SamplePosition(Vector3 point, float maxDistance) {
    return Current().SamplePosition(point, maxDistance);
}

} // namespace furrow
