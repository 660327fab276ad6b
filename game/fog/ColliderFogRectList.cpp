/*
 * Turns the boxes of obstacles near a revealer into the regions their shadows may cover, so that
 * Contains can tell which cells need a ray. ExtendToCircle has to run before Optimise, since boxes
 * may come to lie inside one another only once stretched.
 */
#include "game/fog/ColliderFogRectList.h"

namespace furrow {

void ColliderFogRectList::ExtendToCircle(Vector2i centre, int radius) {
    for (ColliderFogRect& r : rects) {
        int x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
        // With centre 10 and radius 8, a box from 3 to 5 becomes 2 to 5: the edge facing the
        // centre stays put.
        if (x0 < centre.x) x0 = centre.x - radius;
        if (x1 > centre.x) x1 = centre.x + radius;
        if (y0 < centre.y) y0 = centre.y - radius;
        if (y1 > centre.y) y1 = centre.y + radius;
        r = ColliderFogRect({x0, y0}, {x1 - x0, y1 - y0});
    }
}

void ColliderFogRectList::Optimise() {
    std::vector<ColliderFogRect> kept;
    kept.reserve(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        bool inside = false;
        for (std::size_t j = 0; j < rects.size() && !inside; ++j) {
            if (i == j || !rects[j].Contains(rects[i])) continue;
            // Two equal boxes are each inside the other: the first one stays,
            // or the obstacle would cast no shadow at all.
            inside = !(rects[i] == rects[j] && i < j);
        }
        if (!inside) kept.push_back(rects[i]);
    }
    rects = std::move(kept);
}

bool ColliderFogRectList::Contains(Vector2i cell) const {
    for (const ColliderFogRect& r : rects)
        if (r.Contains(cell)) return true;
    return false;
}

} // namespace furrow
