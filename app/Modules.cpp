#include "app/Modules.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiModule.h"
#include "game/GameTypes.h"

namespace furrow {

void RegisterModules() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    UiModule::Register();
    RegisterGameTypes();
}

} // namespace furrow
