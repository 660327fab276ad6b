/*
 * Keeps the list of enabled surfaces and passes each query to their meshes. Both queries ask every
 * surface that has a mesh for its closest point and compare the distances. The pointers are not
 * owned: a surface must take itself out before it is destroyed.
 */
#include "engine/nav/NavMeshWorld.h"

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

namespace furrow {

void NavMeshWorld::Add(NavMeshSurface& surface) {
    // Listing a surface twice would make each query search it twice.
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) == surfaces_.end())
        surfaces_.push_back(&surface);
}

void NavMeshWorld::Remove(NavMeshSurface& surface) { std::erase(surfaces_, &surface); }

bool NavMeshWorld::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
    const NavMeshData* best = nullptr;
    float bestDistance = 0;
    for (const NavMeshSurface* s : surfaces_) {
        const NavMeshData* data = s->data();
        if (!data) continue;
        auto onMesh = data->ClosestPoint(from, NavMeshData::kPathSearchExtents);
        if (!onMesh) continue;
        float d = Vector3::Distance(*onMesh, from);
        // On equal distances the surface added first wins.
        if (!best || d < bestDistance) {
            best = data;
            bestDistance = d;
        }
    }
    if (!best) {
        path.corners.clear();
        path.status = NavMeshPathStatus::Invalid;
        return false;
    }
    return best->CalculatePath(from, to, path);
}

std::optional<Vector3> NavMeshWorld::SamplePosition(Vector3 point, float maxDistance) const {
    std::optional<Vector3> best;
    float bestDistance = maxDistance;
    for (const NavMeshSurface* s : surfaces_) {
        const NavMeshData* data = s->data();
        if (!data) continue;
        // The search box reaches beyond maxDistance at its corners, so the distance is checked
        // again below: with a limit of 2, a hit 1.5 away in both x and z lies 2.12 off and is
        // refused.
        auto onMesh = data->ClosestPoint(point, {maxDistance, maxDistance, maxDistance});
        if (!onMesh) continue;
        float d = Vector3::Distance(*onMesh, point);
        if (d <= bestDistance) {
            best = onMesh;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace furrow
