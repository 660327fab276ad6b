#pragma once
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/Bounds.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

// Turns the triangles of an area into a navigation mesh with Recast:
// voxels, walkable spans, regions, polygons, then one Detour tile.
class NavMeshBuilder {
public:
    // In metres and degrees.
    struct Settings {
        float agentRadius = 0.4f;
        float agentHeight = 1;
        float maxClimb = 0.3f; // a step up or down
        float maxSlope = 40;
        float cellSize = 0.15f; // across; the mesh keeps about this far from what it measures
        float cellHeight = 0.1f;
    };

    // An axis-aligned box in world space; its height is the range searched for ground.
    explicit NavMeshBuilder(Bounds area);

    // Wound so that (b - a) x (c - a) points out of the solid side. Triangles
    // outside the area are left out.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // A solid box: its faces, and no ground inside it.
    void AddBox(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    std::size_t triangleCount() const { return triangles_.size() / 3; }

    // Null with a reason when nothing in the area is walkable.
    std::unique_ptr<NavMeshData> Build(const Settings& settings, std::string& error) const;

private:
    // Ground within a footprint (a convex outline, x y z each) between two heights.
    struct Solid {
        std::vector<float> outline;
        float bottom, top;
    };
    void AddQuad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 outward);

    Bounds area_;
    std::vector<Solid> solids_;
    std::vector<float> vertices_;
    std::vector<int> triangles_;
};

} // namespace furrow
