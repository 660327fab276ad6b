/*
 * One call enters the component classes of vehicle bodies and equipment into the static
 * ComponentRegistry, each under a text name.
 */
#include "game/vehicle/VehicleBodyTypes.h"

#include "engine/core/Component.h"
#include "game/vehicle/CarWheelRotator.h"
#include "game/vehicle/CrashSensor.h"
#include "game/vehicle/DamageController.h"
#include "game/vehicle/Deformable.h"
#include "game/vehicle/Deformer.h"
#include "game/vehicle/HornButton.h"
#include "game/vehicle/JCB.h"
#include "game/vehicle/JCBController.h"
#include "game/vehicle/VehicleAnimations.h"
#include "game/vehicle/WheelesSettings.h"

namespace furrow {

// Each name is a separate literal that currently matches its class, so renaming a class doesn't
// change the name it is registered under. JCB and JCBController are also registered, under the
// same names, by RegisterVehicleTypes.
void RegisterVehicleBodyTypes() {
    ComponentRegistry::Register<CarWheelRotator>("CarWheelRotator");
    ComponentRegistry::Register<CrashSensor>("CrashSensor");
    ComponentRegistry::Register<DamageController>("DamageController");
    ComponentRegistry::Register<Deformable>("Deformable");
    ComponentRegistry::Register<Deformer>("Deformer");
    ComponentRegistry::Register<HornButton>("HornButton");
    ComponentRegistry::Register<JCB>("JCB");
    ComponentRegistry::Register<JCBController>("JCBController");
    ComponentRegistry::Register<VehicleAnimations>("VehicleAnimations");
    ComponentRegistry::Register<WheelesSettings>("WheelesSettings");
}

} // namespace furrow
