#include "game/vehicle/VehicleBodyTypes.h"

#include "engine/core/Component.h"
#include "game/vehicle/JCB.h"
#include "game/vehicle/JCBController.h"

namespace furrow {

void RegisterVehicleBodyTypes() {
    ComponentRegistry::Register<JCB>("JCB");
    ComponentRegistry::Register<JCBController>("JCBController");
}

} // namespace furrow
