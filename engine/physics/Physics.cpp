/*
 * Forwards static calls to the PhysicsWorld of whichever World is current, holding no state of its
 * own. The world is looked up anew on each call, so a change of the current World takes effect at
 * the next one. Settings such as gravity or ignored layers therefore belong to one world and do
 * not carry over to another.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace furrow {

PhysicsWorld& Physics::Current() { return World::Current().Get<PhysicsWorld>(); }

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask, bool queryTriggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool queryTriggers) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              bool queryTriggers) {
    return Current().OverlapSphere(center, radius, layerMask, queryTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

// The pair is remembered by the ids the bodies have now; a body that registers again gets a new
// id, and the old pair no longer applies to it.
void Physics::IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore) {
    Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b) {
    return Current().GetIgnoreCollision(a, b);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(Vector3 g) { Current().SetGravity(g); }
void Physics::SyncTransforms() { Current().SyncTransforms(); }

} // namespace furrow
