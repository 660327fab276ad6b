#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace furrow {

// Bullet casts rays at convex shapes iteratively, which against a large box
// (a yard, a road) lands centimetres off and makes wheels shudder. For a
// box, or a box child of a compound, this recomputes the hit exactly:
// false when the ray misses it (or starts inside), else the fraction along
// from..to and the world normal. Other shapes are left as Bullet found them.
bool RefineBoxHit(const btCollisionObject& object, int childIndex, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal);

// RefineBoxHit applied in place to one result of a ray test from..to, for
// ray callbacks; false when the exact test misses.
bool RefineRayResult(btCollisionWorld::LocalRayResult& r, const btVector3& from, const btVector3& to);

} // namespace furrow
