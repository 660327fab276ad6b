/*
 * Enters the six towing component classes in the registry, each under a text key equal to its
 * class name. Register is a template that takes the class itself, so their headers are included
 * here, and a new towing component needs both an include and a line below.
 */
#include "game/towing/TowingTypes.h"

#include "engine/core/Component.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/Timer.h"
#include "game/towing/CarEvacuation.h"
#include "game/towing/Rope.h"
#include "game/towing/Tow.h"
#include "game/towing/TowController.h"
#include "game/towing/TowGear.h"
#include "game/towing/WinchLogic.h"

namespace furrow {

void RegisterTowingTypes() {
    ComponentRegistry::Register<CarEvacuation>("CarEvacuation");
    ComponentRegistry::Register<Rope>("Rope");
    ComponentRegistry::Register<Tow>("Tow");
    ComponentRegistry::Register<TowController>("TowController");
    ComponentRegistry::Register<TowGear>("TowGear");
    ComponentRegistry::Register<WinchLogic>("WinchLogic");
}

} // namespace furrow
