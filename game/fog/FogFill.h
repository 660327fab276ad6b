#pragma once
#include "engine/math/Vector3.h"
#include "game/fog/Vector2i.h"

#include <cstdint>
#include <vector>

namespace furrow {

class ColliderFogRectList;
class FogOfWar;

// One unfog request: a circle around a world point, worked out on the grid
// once. The scan box leaves the outermost rows and columns alone.
class FogFill {
public:
    FogFill(const FogOfWar& fog, Vector3 worldPosition, float worldRadius);

    const FogOfWar* fogOfWar;
    Vector3 worldPosition;
    Vector2i position;
    float worldRadius;
    int radius;
    int xStart, xEnd, yStart, yEnd;
    int radiusSqr;
    int innerRadius;
    int innerRadiusSqr;

    // Clears the circle, with a soft edge; never adds fog.
    void UnfogCircle(std::vector<std::uint8_t>& values) const;
    // The same, but a cell in one of the boxes stays fogged when an obstacle
    // on the mask stands between it and the centre.
    void UnfogCircleLineOfSight(std::vector<std::uint8_t>& values, const ColliderFogRectList& obstacles,
                                std::uint32_t layerMask) const;

private:
    // The soft-edge value of a cell d (squared cells) from the centre.
    void Clear(std::uint8_t& value, int d) const;
    bool Hidden(Vector2i offset, int d, std::uint32_t layerMask) const;
};

} // namespace furrow
