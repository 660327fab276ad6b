/*
 * Ties the names of three component types to their classes in the component registry; each string
 * equals its class name.
 */
#include "game/fog/FogTypes.h"

#include "engine/core/Component.h"
#include "game/fog/FogOfWar.h"
#include "game/fog/FogOfWarUnit.h"
#include "game/fog/MapView.h"

namespace furrow {

void RegisterFogTypes() {
    ComponentRegistry::Register<FogOfWar>("FogOfWar");
    ComponentRegistry::Register<FogOfWarUnit>("FogOfWarUnit");
    ComponentRegistry::Register<MapView>("MapView");
}

} // namespace furrow
