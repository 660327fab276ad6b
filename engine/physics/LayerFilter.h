#pragma once
#include "engine/core/LayerMask.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace furrow {

// Decides which broadphase pairs exist: the group masks, the layer
// collision matrix, pairs of bodies told to ignore each other (their solid
// parts only: triggers still see them), and never two parts of the same body. Objects carry
// their layer in user index 2 and their body id in user index 3.
class LayerFilter : public btOverlapFilterCallback {
public:
    LayerFilter();
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    bool Collides(int layerA, int layerB) const;
    void Set(int layerA, int layerB, bool collide);
    std::uint32_t CollidingLayers(int layer) const;
    // Bodies by their ids (user index 3).
    void SetBodiesIgnored(int bodyA, int bodyB, bool ignore);
    bool BodiesIgnored(int bodyA, int bodyB) const;

private:
    std::array<std::uint32_t, LayerMask::kCount> rows_;
    std::set<std::pair<int, int>> ignoredBodies_;
};

} // namespace furrow
