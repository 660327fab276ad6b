/*
 * Ties each economy component class to a string name in the ComponentRegistry, the same registry
 * that DisplayModel searches by name.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/core/Component.h"
#include "game/economy/Dealer.h"
#include "game/economy/DisplayModel.h"
#include "game/economy/GarageMenu.h"
#include "game/economy/GarageTrailerMenu.h"
#include "game/economy/Shop.h"
#include "game/economy/UpgradeController.h"
#include "game/economy/WaterShop.h"

namespace furrow {

// The compiler does not check these strings against the classes, so renaming a class leaves its
// registered name as it was.
void RegisterEconomyTypes() {
    ComponentRegistry::Register<Dealer>("Dealer");
    ComponentRegistry::Register<DisplayModel>("DisplayModel");
    ComponentRegistry::Register<GarageMenu>("GarageMenu");
    ComponentRegistry::Register<GarageTrailerMenu>("GarageTrailerMenu");
    ComponentRegistry::Register<Shop>("Shop");
    ComponentRegistry::Register<UpgradeController>("UpgradeController");
    ComponentRegistry::Register<WaterShop>("WaterShop");
}

} // namespace furrow
