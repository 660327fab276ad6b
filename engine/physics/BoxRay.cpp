/*
 * Clips a ray segment against the three pairs of faces of a box, in the box's own frame, and hands
 * back the entry fraction and the world normal. RefineRayResult runs one Bullet ray result through
 * that test and writes the values back only when it returns true.
 */
#include "engine/physics/BoxRay.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace furrow {

bool RefineBoxHit(const btCollisionObject& object, int childIndex, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    btTransform pose = object.getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        // Without a valid child index the struck child is unknown, so fraction and normal stay as
        // they came in.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return true;
        shape = compound->getChildShape(childIndex);
        pose = pose * compound->getChildTransform(childIndex);
    }
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();

    // Slabs in the box's own frame.
    btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces would divide by nearly zero: it misses outright or leaves
        // the interval alone.
        if (std::fabs(d[i]) < SIMD_EPSILON) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
        btScalar s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // Half extent 1, a = -3 and d = 6 give t1 = 0.33 and t2 = 0.67: entry at 0.33 through the
        // negative face.
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (axis < 0) return false; // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * n;
    return true;
}

bool RefineRayResult(btCollisionWorld::LocalRayResult& r, const btVector3& from, const btVector3& to) {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    btScalar f = r.m_hitFraction;
    btVector3 n = r.m_hitNormalLocal;
    if (!RefineBoxHit(*r.m_collisionObject, child, from, to, f, n)) return false;
    r.m_hitFraction = f;
    r.m_hitNormalLocal = n; // convex hits come with world normals
    return true;
}

} // namespace furrow
