/*
 * Trades pigs for money, with the count kept on the PigsPricep found in the world at each call.
 * Both directions finish in Bought, after the money and the count have changed.
 */
#include "game/economy/Dealer.h"

#include "engine/core/World.h"
#include "game/economy/Wallet.h"
#include "game/gameflow/GameManager.h"
#include "game/livestock/PigsPricep.h"
#include "game/missions/EventCounter.h"

namespace furrow {

void Dealer::BuyPigs() {
    if (!Wallet::CanPay(GetPrice(Products::Pigs))) {
        Wallet::Tell(Wallet::kNotEnoughMoney);
        return;
    }
    EventCounter::Count();
    Wallet::Pay(GetPrice(Products::Pigs));
    auto* trailer = gameObject().world().FindObjectOfType<PigsPricep>();
    if (trailer) trailer->SetPigsCount(trailer->PigsCount() + kPigsPerPurchase);
    GameManager* manager = GameManager::instance;
    if (manager && manager->taskController && trailer && trailer->PigsCount() == kPigsToLeave) Home();
    Bought();
}

void Dealer::SellPigs() {
    auto* trailer = gameObject().world().FindObjectOfType<PigsPricep>();
    if (!trailer || trailer->PigsCount() <= 0) return;
    // The payment reads the count, so it must come before the reset: three pigs earn three times
    // the price.
    Wallet::Earn(GetPrice(Products::Pigs) * trailer->PigsCount());
    trailer->SetPigsCount(0);
    Bought();
}

} // namespace furrow
