/*
 * Binds the cargo component classes to string keys in the component registry. Scene files name a
 * component by such a key, so a changed string would no longer match the scenes that use the old
 * one.
 */
#include "game/cargo/CargoTypes.h"

#include "engine/core/Component.h"
#include "game/cargo/CargoCollider.h"
#include "game/cargo/CargoContainer.h"
#include "game/cargo/CargoSellPoint.h"
#include "game/cargo/Package.h"
#include "game/cargo/Pricep.h"
#include "game/cargo/ShopCargo.h"
#include "game/cargo/TrailerZoneChecker.h"
#include "game/cargo/UnloadingArea.h"
#include "game/cargo/UploadArea.h"

namespace furrow {

// Each key is a plain string, so renaming a class does not change it.
void RegisterCargoTypes() {
    ComponentRegistry::Register<CargoCollider>("CargoCollider");
    ComponentRegistry::Register<CargoContainer>("CargoContainer");
    ComponentRegistry::Register<CargoSellPoint>("CargoSellPoint");
    ComponentRegistry::Register<Package>("Package");
    ComponentRegistry::Register<Pricep>("Pricep");
    ComponentRegistry::Register<ShopCargo>("ShopCargo");
    ComponentRegistry::Register<TrailerZoneChecker>("TrailerZoneChecker");
    ComponentRegistry::Register<UnloadingArea>("UnloadingArea");
    ComponentRegistry::Register<UploadArea>("UploadArea");
}

} // namespace furrow
