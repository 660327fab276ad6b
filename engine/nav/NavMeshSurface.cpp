/*
 * Gathers the static geometry around a component and has NavMeshBuilder turn it into that
 * surface's mesh. OnEnable and OnDisable only list the surface in NavMeshWorld or take it out;
 * Start, or a later call to Build, makes the mesh. Build lets Collect feed the builder from
 * terrains first and colliders second, then keeps the result in data_. Disabling leaves data_
 * alone, so a surface enabled again answers with the mesh it had.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace furrow {

namespace {

// Drops the signs of the scale, since a mirrored axis would turn the winding of triangles inside
// out.
Vector3 AbsScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The grid cells under the area, split as the terrain's collider splits them.
void AddTerrain(NavMeshBuilder& b, const Terrain& terrain, const Bounds& area) {
    const Transform& t = terrain.transform();
    // The area is aligned to the world but the grid may be turned, so the area's four corners are
    // taken into the terrain's frame and the range of cells around them is used.
    Quaternion toLocal = Quaternion::Inverse(t.rotation());
    Vector3 lo = area.min(), hi = area.max();
    Vector2 cell = terrain.cellSize();
    int last = terrain.resolution() - 1;
    float minX = Mathf::Infinity, maxX = -Mathf::Infinity, minZ = Mathf::Infinity, maxZ = -Mathf::Infinity;
    for (float x : {lo.x, hi.x})
        for (float z : {lo.z, hi.z}) {
            Vector3 local = toLocal * (Vector3{x, t.position().y, z} - t.position());
            minX = std::min(minX, local.x / cell.x);
            maxX = std::max(maxX, local.x / cell.x);
            minZ = std::min(minZ, local.z / cell.y);
            maxZ = std::max(maxZ, local.z / cell.y);
        }
    // Rounded outwards to whole cells: a range of 2.3 to 5.1 takes grid points 2 to 6. An area
    // beside the terrain clamps both ends to the same edge, and the loops add nothing.
    int x0 = std::clamp(static_cast<int>(std::floor(minX)), 0, last);
    int x1 = std::clamp(static_cast<int>(std::ceil(maxX)), 0, last);
    int z0 = std::clamp(static_cast<int>(std::floor(minZ)), 0, last);
    int z1 = std::clamp(static_cast<int>(std::ceil(maxZ)), 0, last);
    auto point = [&](int x, int z) {
        return t.position() + t.rotation() * Vector3{x * cell.x, terrain.HeightAt(x, z), z * cell.y};
    };
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) {
            Vector3 p00 = point(x, z), p10 = point(x + 1, z), p01 = point(x, z + 1),
                    p11 = point(x + 1, z + 1);
            // Both triangles are wound so that their normals point up, as AddTriangle needs for
            // ground; the other way round they would count as undersides.
            b.AddTriangle(p00, p01, p10);
            b.AddTriangle(p10, p01, p11);
        }
}

void AddMesh(NavMeshBuilder& b, const MeshCollider& mesh) {
    const Transform& t = mesh.transform();
    Vector3 scale = AbsScale(t);
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    auto point = [&](int i) { return t.position() + t.rotation() * Vector3::Scale(vertices[i], scale); };
    int n = static_cast<int>(vertices.size());
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], c = triangles[i + 1], d = triangles[i + 2];
        // A triangle with an index outside the vertex list is skipped, and the rest of the mesh is
        // still used.
        if (a < 0 || c < 0 || d < 0 || a >= n || c >= n || d >= n) continue;
        b.AddTriangle(point(a), point(c), point(d));
    }
}

} // namespace

Bounds NavMeshSurface::area() const { return {transform().position() + center_, size_}; }

void NavMeshSurface::OnEnable() { gameObject().world().Get<NavMeshWorld>().Add(*this); }
void NavMeshSurface::Start() { Build(); }
void NavMeshSurface::OnDisable() { gameObject().world().Get<NavMeshWorld>().Remove(*this); }
// Removing twice does no harm, as NavMeshWorld erases only what it finds.
void NavMeshSurface::OnDestroy() { gameObject().world().Get<NavMeshWorld>().Remove(*this); }

bool NavMeshSurface::Build() {
    auto begin = std::chrono::steady_clock::now();
    NavMeshBuilder builder(area());
    Collect(builder);
    std::string error;
    // Replaces the old mesh even when the build fails, so a pointer taken from data() must not be
    // kept across a build.
    data_ = builder.Build(settings_, error);
    if (!data_) {
        Log::Warning("no navigation mesh on \"" + gameObject().name() + "\": " + error);
        return false;
    }
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    Log::Debug("navigation mesh on \"" + gameObject().name() +
               "\": " + std::to_string(data_->polygonCount()) + " polygons from " +
               std::to_string(builder.triangleCount()) + " triangles in " + std::to_string(ms) + " ms");
    return true;
}

void NavMeshSurface::Collect(NavMeshBuilder& builder) const {
    World& world = gameObject().world();
    Bounds box = area();
    // Tests one bit of the mask for the layer of the component's object.
    auto onLayer = [&](const Component& c) {
        return (layerMask_ & LayerMask::Of(c.gameObject().layer())) != 0;
    };
    for (const Terrain* terrain : world.FindObjectsOfType<Terrain>())
        if (terrain->isActiveAndEnabled() && onLayer(*terrain)) AddTerrain(builder, *terrain, box);

    world.Get<PhysicsWorld>().Flush(); // settles which colliders ride on bodies
    for (const Collider* c : world.FindObjectsOfType<Collider>()) {
        // Triggers block nothing, and a collider on a body can move away, so neither belongs in a
        // fixed mesh.
        if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody() || !onLayer(*c)) continue;
        if (!c->bounds().Intersects(box)) continue;
        const Transform& t = c->transform();
        // Boxes keep their rotation and are added as solids. Meshes add only their triangles, so
        // nothing clears the space inside them. Terrain colliders match no branch, as the ground
        // comes from the Terrain loop above.
        if (auto* boxCollider = dynamic_cast<const BoxCollider*>(c)) {
            Vector3 size = boxCollider->size();
            // The size may be negative, so signs are dropped before halving: a size of -2 at scale
            // 3 gives a half size of 3.
            Vector3 half =
                Vector3::Scale({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, AbsScale(t)) * 0.5f;
            builder.AddBox(t.TransformPoint(boxCollider->center()), t.rotation(), half);
        } else if (auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
            AddMesh(builder, *mesh);
        } else if (!dynamic_cast<const TerrainCollider*>(c)) {
            // Round shapes (posts, troughs) stand in as their bounding box.
            Bounds b = c->bounds();
            builder.AddBox(b.center, Quaternion::identity(), b.extents());
        }
    }
}

} // namespace furrow
