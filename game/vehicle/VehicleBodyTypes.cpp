#include "game/vehicle/VehicleBodyTypes.h"

#include "engine/core/Component.h"
#include "game/vehicle/CrashSensor.h"
#include "game/vehicle/DamageController.h"
#include "game/vehicle/Deformable.h"
#include "game/vehicle/Deformer.h"
#include "game/vehicle/JCB.h"
#include "game/vehicle/JCBController.h"

namespace furrow {

void RegisterVehicleBodyTypes() {
    ComponentRegistry::Register<CrashSensor>("CrashSensor");
    ComponentRegistry::Register<DamageController>("DamageController");
    ComponentRegistry::Register<Deformable>("Deformable");
    ComponentRegistry::Register<Deformer>("Deformer");
    ComponentRegistry::Register<JCB>("JCB");
    ComponentRegistry::Register<JCBController>("JCBController");
}

} // namespace furrow
