/*
 * Registers the front loader's two component classes with the static ComponentRegistry, under
 * names equal to the class names.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/core/Component.h"
#include "game/vehicle/JCB.h"
#include "game/vehicle/JCBController.h"

namespace furrow {

void RegisterVehicleTypes() {
    ComponentRegistry::Register<JCB>("JCB");
    ComponentRegistry::Register<JCBController>("JCBController");
}

} // namespace furrow
