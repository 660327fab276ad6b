/*
 * Sells a tank of water: it checks the money, decides whether to charge, fills the carter and
 * closes the panel. The money check comes first, so even a full carter needs the price in hand.
 */
#include "game/economy/WaterShop.h"

#include "engine/core/World.h"
#include "game/economy/Wallet.h"
#include "game/livestock/WaterPricep.h"
#include "game/missions/EventCounter.h"

namespace furrow {

void WaterShop::BuyWater() {
    const int price = GetPrice(Products::Water);
    if (!Wallet::CanPay(price)) {
        Wallet::Tell(Wallet::kNotEnoughMoney);
        return;
    }
    auto* carter = gameObject().world().FindObjectOfType<WaterPricep>();
    // Read before the filling below, so the charge depends on the carter's state on arrival.
    const bool paid = !(carter && carter->full);
    if (paid) {
        EventCounter::Count();
        Wallet::Pay(price);
    } else {
        Wallet::Tell(kCarterFull);
    }
    if (carter) carter->SetFillingLevel(kFullTank);
    Home();
    if (paid) Bought();
}

} // namespace furrow
