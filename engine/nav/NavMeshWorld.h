#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/nav/NavMeshPath.h"

#include <optional>
#include <vector>

namespace furrow {

class World;
class NavMeshSurface;

// The navigation meshes of the enabled surfaces, queried as one.
class NavMeshWorld : public WorldSystem {
public:
    explicit NavMeshWorld(World&) {}

    // A path stays on one surface: the one nearest to from.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;
    std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance) const;
    const std::vector<NavMeshSurface*>& surfaces() const { return surfaces_; }

    // ---- used by the surfaces
    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface);

private:
    std::vector<NavMeshSurface*> surfaces_;
};

} // namespace furrow
