/*
 * Converts both corners of a collider's world bounds to fog cells, so size is their difference,
 * not a count.
 */
#include "game/fog/ColliderFogRect.h"

#include "engine/physics/Collider.h"
#include "game/fog/FogOfWar.h"

namespace furrow {

ColliderFogRect::ColliderFogRect(const Collider& collider, const FogOfWar& fog) {
    const Bounds b = collider.bounds();
    position = fog.WorldPositionToFogPosition(b.min());
    size = fog.WorldPositionToFogPosition(b.max()) - position;
}

} // namespace furrow
