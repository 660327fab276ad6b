/*
 * Casts a ray along its own down axis at start and moves to the hit point, staying put if nothing
 * is hit.
 */
#include "game/livestock/CowWaypoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace furrow {

void CowWaypoint::Start() {
    Transform& t = transform();
    if (auto hit = Physics::Raycast(t.position(), -t.up(), kDropReach)) t.SetPosition(hit->point);
}

} // namespace furrow
