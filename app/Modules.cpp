#include "app/Modules.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioModule.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiModule.h"
#include "engine/vehicle/VehicleComponents.h"
#include "game/GameTypes.h"

namespace furrow {

void RegisterModules() {
    RegisterPhysicsComponents();
    RegisterNavComponents();
    RegisterVehicleComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
    UiModule::Register();
    AudioModule::Register();
    RegisterGameTypes();
}

} // namespace furrow
