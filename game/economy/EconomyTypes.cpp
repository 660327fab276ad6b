#include "game/economy/EconomyTypes.h"

#include "engine/core/Component.h"
#include "game/economy/Dealer.h"
#include "game/economy/Shop.h"
#include "game/economy/WaterShop.h"

namespace furrow {

void RegisterEconomyTypes() {
    ComponentRegistry::Register<Dealer>("Dealer");
    ComponentRegistry::Register<Shop>("Shop");
    ComponentRegistry::Register<WaterShop>("WaterShop");
}

} // namespace furrow
