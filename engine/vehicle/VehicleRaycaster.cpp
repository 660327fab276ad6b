/*
 * Casts one ray and reports the nearest acceptable hit in the form Bullet's vehicle code expects.
 * castRay hands a fresh GroundRay to the world's ray test, which first asks needsCollision whether
 * an object is worth testing and then passes each candidate hit to addSingleResult. The chassis
 * and the filter are held by reference, so both must outlive the raycaster.
 */
#include "engine/vehicle/VehicleRaycaster.h"

#include "engine/physics/BoxRay.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace furrow {

namespace {

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis,
              const LayerFilter& filter)
        : ClosestRayResultCallback(from, to), chassis(chassis), filter(filter) {
        m_collisionFilterMask = btBroadphaseProxy::AllFilter &
                                ~(PhysicsWorld::kStaticTriggerGroup | PhysicsWorld::kBodyTriggerGroup);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &chassis || !o->hasContactResponse()) return false;
        int body = chassis.getUserIndex3();
        // Objects sharing a positive body id belong with the chassis: with id 7 on both, the
        // object is skipped. Zero or negative ids, such as Bullet's default of -1, match nothing.
        if (body > 0 && o->getUserIndex3() == body) return false;
        return filter.Collides(chassis.getUserIndex2(), o->getUserIndex2());
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Refining can move a hit farther along the ray, so it is compared again with the best
        // one. Returning the old fraction leaves the search range unchanged.
        if (!RefineRayResult(r, m_rayFromWorld, m_rayToWorld) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject& chassis;
    const LayerFilter& filter;
};

} // namespace

VehicleRaycaster::VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis,
                                   const LayerFilter& filter)
    : world_(world), chassis_(chassis), filter_(filter) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    GroundRay ray(from, to, chassis_, filter_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    // A fraction of the ray, not a length: a hit 0.5 along a ray of length 2 gives 0.25.
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

} // namespace furrow
