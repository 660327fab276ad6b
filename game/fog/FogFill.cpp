/*
 * Lowers fog values inside one circle of the grid. The constructor turns the world circle into
 * cells and clips the scan box to the map; both fill methods then walk that box row by row and
 * hand the squared distance of each cell in reach to Clear. The sight variant first drops cells
 * for which Hidden finds an obstacle on the way from the centre.
 */
#include "game/fog/FogFill.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/fog/ColliderFogRectList.h"
#include "game/fog/FogOfWar.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FogFill::FogFill(const FogOfWar& fog, Vector3 worldPosition_, float worldRadius_)
    : fogOfWar(&fog), worldPosition(worldPosition_), position(fog.WorldPositionToFogPosition(worldPosition_)),
      worldRadius(worldRadius_),
      radius(static_cast<int>(worldRadius_ * static_cast<float>(fog.mapResolution) / fog.mapSize)) {
    const int last = fog.mapResolution - 1;
    xStart = std::clamp(position.x - radius, 1, last);
    // The end is exclusive and follows the clamped start: position 3 with radius 5 scans 1 to 10,
    // and the distance test drops what lies past the circle.
    xEnd = std::clamp(xStart + 2 * radius, 1, last);
    yStart = std::clamp(position.y - radius, 1, last);
    yEnd = std::clamp(yStart + 2 * radius, 1, last);
    radiusSqr = radius * radius;
    innerRadius = static_cast<int>((1 - fog.fogEdgeRadius) * static_cast<float>(radius));
    innerRadiusSqr = innerRadius * innerRadius;
}

void FogFill::Clear(std::uint8_t& value, int d) const {
    if (d <= innerRadiusSqr) {
        value = 0;
        return;
    }
    // Radius 10 with an edge of 0.2 gives an inner radius of 8, so a cell at distance 9 gets t =
    // 0.5 and the value 127, unless it is already lower. With an edge of 0 the return above takes
    // every cell the callers pass, so this division never meets a zero width.
    const float t = std::clamp((std::sqrt(static_cast<float>(d)) - static_cast<float>(innerRadius)) /
                                   static_cast<float>(radius - innerRadius),
                               0.0f, 1.0f);
    const auto v = static_cast<std::uint8_t>(Mathf::Lerp(0, 255, t));
    if (v < value) value = v;
}

void FogFill::UnfogCircle(std::vector<std::uint8_t>& values) const {
    const int res = fogOfWar->mapResolution;
    for (int y = yStart; y < yEnd; ++y) {
        const int dy = y - position.y;
        std::uint8_t* row = values.data() + static_cast<std::size_t>(y) * res;
        for (int x = xStart; x < xEnd; ++x) {
            if (row[x] == 0) continue;
            const int dx = x - position.x;
            const int d = dx * dx + dy * dy;
            if (d < radiusSqr) Clear(row[x], d);
        }
    }
}

void FogFill::UnfogCircleLineOfSight(std::vector<std::uint8_t>& values, const ColliderFogRectList& obstacles,
                                     std::uint32_t layerMask) const {
    const int res = fogOfWar->mapResolution;
    for (int y = yStart; y < yEnd; ++y) {
        const int dy = y - position.y;
        std::uint8_t* row = values.data() + static_cast<std::size_t>(y) * res;
        for (int x = xStart; x < xEnd; ++x) {
            if (row[x] == 0) continue;
            const int dx = x - position.x;
            const int d = dx * dx + dy * dy;
            if (d >= radiusSqr) continue;
            // The box test goes first because it is cheap beside a ray.
            if (obstacles.Contains({x, y}) && Hidden({dx, dy}, d, layerMask)) continue;
            Clear(row[x], d);
        }
    }
}

bool FogFill::Hidden(Vector2i offset, int d, std::uint32_t layerMask) const {
    if (d == 0) return false;
    const float pixel = fogOfWar->pixelSize();
    const float length = std::sqrt(static_cast<float>(d)) * pixel;
    const Vector3 direction = fogOfWar->mode == FogOfWarMode::Mode3D
                                  ? Vector3(static_cast<float>(offset.x), 0, static_cast<float>(offset.y))
                                  : Vector3(static_cast<float>(offset.x), static_cast<float>(offset.y), 0);
    // Sight is not blocked by trigger volumes.
    const auto hit = Physics::Raycast(worldPosition, direction, length, layerMask, false);
    if (!hit) return false;
    const float penetration = fogOfWar->fieldOfViewPenetration;
    if (penetration == 0) return true;
    // With a penetration of 1, a hit at 4 leaves cells nearer than 5 visible, so the obstacle's
    // near side shows.
    return length >= std::min(hit->distance + penetration, worldRadius);
}

} // namespace furrow
