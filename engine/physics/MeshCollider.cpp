/*
 * Builds the Bullet shape for a vertex and triangle list: an empty shape without vertices, a
 * convex hull for convex or dynamic use, otherwise a triangle mesh. The setters store their data
 * and report it through ShapeChanged, and shapeKey tells whether a built shape still matches. The
 * scale is multiplied into the points, so the finished shape has no scaling of its own.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/data/Log.h"
#include "engine/physics/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace furrow {

namespace {

// Bullet's mesh shape reads the arrays it was given; this keeps them with it.
struct MeshData {
    std::vector<btScalar> points;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    // The base pointers lead into the member vectors, not the parameters, so the members must be
    // filled first and never resized later. Counts go by threes: 12 indices are 4 triangles.
    MeshData(std::vector<btScalar> p, std::vector<int> i) : points(std::move(p)), indices(std::move(i)) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(points.size() / 3);
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

// MeshData comes first among the bases, so the arrays exist before Bullet builds its tree from
// them and outlive the mesh shape on destruction.
struct OwningMeshShape : private MeshData, public btBvhTriangleMeshShape {
    OwningMeshShape(std::vector<btScalar> p, std::vector<int> i)
        : MeshData(std::move(p), std::move(i)), btBvhTriangleMeshShape(&array, true) {}
};

} // namespace

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    // Makes the key differ even if the new mesh has the same counts as the old one.
    ++meshVersion_;
    ShapeChanged();
}

Collider::ShapeKey MeshCollider::shapeKey() const {
    return {convex_ ? 1.0f : 0.0f,
            static_cast<float>(vertices_.size()),
            static_cast<float>(triangles_.size()),
            static_cast<float>(meshVersion_),
            0,
            0,
            0,
            0};
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale, Use use) const {
    if (vertices_.empty()) return std::make_unique<btEmptyShape>();
    bool hull = convex_ || use == Use::Dynamic;
    if (!convex_ && use == Use::Dynamic)
        Log::Warning("mesh collider on \"" + gameObject().name() +
                     "\" moves with a dynamic body; using its hull");
    if (hull) {
        auto shape = std::make_unique<btConvexHullShape>();
        for (Vector3 v : vertices_)
            shape->addPoint(ToBt(Vector3::Scale(v, scale)), false);
        // The points were added without updating the bounds, so this has to follow the last one.
        shape->recalcLocalAabb();
        return shape;
    }
    std::vector<int> indices;
    indices.reserve(triangles_.size());
    int n = static_cast<int>(vertices_.size());
    // An incomplete last triangle is left out: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Bullet does not check indices, so one out of range would read beyond the points.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        indices.insert(indices.end(), {a, b, c});
    }
    // Every triangle may have been skipped, which leaves nothing to build a tree from.
    if (indices.empty()) return std::make_unique<btEmptyShape>();
    std::vector<btScalar> points;
    points.reserve(vertices_.size() * 3);
    for (Vector3 v : vertices_) {
        Vector3 s = Vector3::Scale(v, scale);
        points.insert(points.end(), {s.x, s.y, s.z});
    }
    return std::make_unique<OwningMeshShape>(std::move(points), std::move(indices));
}

} // namespace furrow
