/*
 * Runs the type registration of each engine module and then that of the game. It has to be called
 * before a Session is built, since that installs the scenes.
 */
#include "app/Modules.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/VehicleTypes.h"
#include "game/GameTypes.h"

namespace furrow {

void RegisterModules() {
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterVehicleTypes();
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterGameTypes();
}

} // namespace furrow
