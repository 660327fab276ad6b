#pragma once
#include "game/fog/ColliderFogRect.h"

#include <vector>

namespace furrow {

class FogOfWar;

// The obstacles around one revealer, as boxes of cells that reach from each
// obstacle to the edge of the revealer's circle: the cells that may lie in
// an obstacle's shadow and need a sight test.
class ColliderFogRectList {
public:
    explicit ColliderFogRectList(const FogOfWar& fog) : fogOfWar(&fog) {}

    const FogOfWar* fogOfWar;
    std::vector<ColliderFogRect> rects;

    // Pushes each box away from the centre to the circle's edge, per axis.
    void ExtendToCircle(Vector2i centre, int radius);
    // Drops boxes lying inside another; of equal boxes one stays.
    void Optimise();
    bool Contains(Vector2i cell) const;
    bool empty() const { return rects.empty(); }
};

} // namespace furrow
