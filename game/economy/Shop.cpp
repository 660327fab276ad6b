/*
 * Carries out a feed purchase: it checks the money, charges, fills the container trailer's profile
 * record and loads the package onto the trailer in the scene. The record and the scene object are
 * updated separately, and either may be absent. The save comes last, so that the charge and the
 * refilled record go into it together.
 */
#include "game/economy/Shop.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/cargo/Pricep.h"
#include "game/economy/Wallet.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void Shop::BuyFeed() {
    const int price = GetPrice(Products::Feed);
    if (!Wallet::CanPay(price)) {
        Wallet::Tell(Wallet::kNotEnoughMoney);
        return;
    }
    // Reached after CanPay has succeeded, so a refused purchase is not counted and the Pay below
    // goes through.
    EventCounter::Count();
    Wallet::Pay(price);
    if (PlayerData* profile = PlayerData::instance) {
        for (PlayerTrailer& trailer : profile->playerTrailers)
            if (trailer.type == TraktorInstrumentType::PricepContainer) {
                // The first record of the container type is filled and the search stops there;
                // RecordsChanged marks the change for the save in Bought.
                trailer.capacity = trailer.maxCapacity;
                Wallet::RecordsChanged();
                break;
            }
    }
    if (auto* trailer = gameObject().world().FindObjectOfType<Pricep>()) {
        if (GameObject* package = trailer->feedPackage) {
            package->SetActive(true);
            // The package rides fixed on the trailer.
            if (auto* body = package->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
        }
        trailer->SetFeedCount(trailer->FeedCount() + 1);
        trailer->full = true;
    }
    // ShopPanel::OnEnable makes the button clickable again at the next visit.
    if (feedButton) feedButton->interactable = false; // one package a visit
    GameManager* manager = GameManager::instance;
    if (manager && manager->taskController) {
        // The visit ends here only when a task controller exists; otherwise the panel stays open
        // with its button disabled.
        Home();
        manager->taskController->FeedBought += 1;
    }
    Bought();
}

} // namespace furrow
