/*
 * Describes a box of fog cells by its lower corner and its extent, with tests for a cell, another
 * box or a circle lying inside.
 */
#pragma once
#include "game/fog/Vector2i.h"

namespace furrow {

class Collider;
class FogOfWar;

// An obstacle's box on the fog grid, in cells, bounds inclusive.
struct ColliderFogRect {
    Vector2i position; // lower corner
    Vector2i size;

    ColliderFogRect() = default;
    ColliderFogRect(Vector2i position_, Vector2i size_) : position(position_), size(size_) {}
    // The cells under the collider's world bounds.
    ColliderFogRect(const Collider& collider, const FogOfWar& fog);

    int xMin() const { return position.x; }
    int yMin() const { return position.y; }
    // The last cell still inside, so a side spans size + 1 cells: position.x 3 with size.x 2
    // covers 3, 4 and 5, and size 0 covers one.
    int xMax() const { return position.x + size.x; }
    int yMax() const { return position.y + size.y; }

    bool Contains(Vector2i cell) const {
        return cell.x >= xMin() && cell.x <= xMax() && cell.y >= yMin() && cell.y <= yMax();
    }
    bool Contains(const ColliderFogRect& other) const {
        return other.xMin() >= xMin() && other.xMax() <= xMax() && other.yMin() >= yMin() &&
               other.yMax() <= yMax();
    }
    // Testing the circle's extremes on both axes is enough, since the box's sides run along the
    // axes.
    bool ContainsCircle(Vector2i centre, int radius) const {
        return centre.x - radius >= xMin() && centre.x + radius <= xMax() && centre.y - radius >= yMin() &&
               centre.y + radius <= yMax();
    }
    bool operator==(const ColliderFogRect&) const = default;
};

} // namespace furrow
