/*
 * Answers Bullet's question whether two broadphase objects may form a pair, using the group masks,
 * the body ids, the ignored body pairs and then the layer matrix. Set and SetBodiesIgnored change
 * only these tables, so pairs that already exist stay until the caller refreshes their proxies. A
 * layer out of range collides with everything.
 */
#include "engine/physics/LayerFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace furrow {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kCount; }
// Puts the smaller id first, so that (7, 4) and (4, 7) name the same set entry.
std::pair<int, int> Ordered(int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }
} // namespace

LayerFilter::LayerFilter() { rows_.fill(LayerMask::kAll); }

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    int bodyA = oa->getUserIndex3(), bodyB = ob->getUserIndex3();
    // Id 0 stands for no body, so two static parts, both 0, are not taken for one body.
    if (bodyA > 0 && bodyA == bodyB) return false;
    if (!ignoredBodies_.empty() && oa->hasContactResponse() && ob->hasContactResponse() &&
        BodiesIgnored(bodyA, bodyB))
        return false;
    return Collides(oa->getUserIndex2(), ob->getUserIndex2());
}

bool LayerFilter::Collides(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return true;
    return (rows_[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

void LayerFilter::Set(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto& ra = rows_[static_cast<std::size_t>(layerA)];
    auto& rb = rows_[static_cast<std::size_t>(layerB)];
    if (collide) {
        // Both rows change together, which keeps the matrix symmetric: clearing 3 against 5 drops
        // bit 5 of row 3 and bit 3 of row 5.
        ra |= LayerMask::Of(layerB);
        rb |= LayerMask::Of(layerA);
    } else {
        ra &= ~LayerMask::Of(layerB);
        rb &= ~LayerMask::Of(layerA);
    }
}

void LayerFilter::SetBodiesIgnored(int bodyA, int bodyB, bool ignore) {
    if (bodyA <= 0 || bodyB <= 0 || bodyA == bodyB) return;
    if (ignore)
        ignoredBodies_.insert(Ordered(bodyA, bodyB));
    else
        ignoredBodies_.erase(Ordered(bodyA, bodyB));
}

bool LayerFilter::BodiesIgnored(int bodyA, int bodyB) const {
    return ignoredBodies_.count(Ordered(bodyA, bodyB)) > 0;
}

std::uint32_t LayerFilter::CollidingLayers(int layer) const {
    return ValidLayer(layer) ? rows_[static_cast<std::size_t>(layer)] : LayerMask::kAll;
}

} // namespace furrow
