/*
 * Runs what happens when a vehicle enters or leaves a service area of the kind in carStat.
 * Entering with the player's tag may change the music or ask for an advert and calls Act, which
 * checks the hitched trailer where one is needed and then opens a panel, moves goods or shows a
 * message; leaving closes the panels and readies the area again. Some actions also report progress
 * to TaskController. Refill and Repair run later, as callbacks of the buttons Act sets up.
 */
#include "game/gameflow/CarInteraction.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/ads/TarvAdsManager.h"
#include "game/cargo/Pricep.h"
#include "game/cargo/ShopCargo.h"
#include "game/economy/Dealer.h"
#include "game/fields/FieldsController.h"
#include "game/fields/TraktorInstrument.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PopupInfo.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/MilkStation.h"
#include "game/livestock/MilkTruck.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/PlayerData.h"

namespace furrow {

namespace {

void Background(const char* clip) {
    if (AudioManager* audio = AudioManager::Catalogue()) audio->PlayBackgroundClip(clip, true);
}

void Interstitial() {
    if (TarvAdsManager* ads = TarvAdsManager::Instance()) ads->ShowInterstitial();
}

// Tells whether the current mission is done at this kind of area. Kinds that fall to default, such
// as Garage or Bakery, match no mission, so their highlight is switched off.
bool Needs(CarEvents kind, ItemType mission) {
    using E = CarEvents;
    using I = ItemType;
    switch (kind) {
    case E::Refilling:
        return mission == I::Refuel;
    case E::Repairing:
        return mission == I::Repaired;
    case E::Shop:
    case E::FeederArea:
        return mission == I::FeedBought;
    case E::Home:
        return mission == I::DeliveredToHomeStore;
    case E::AreaForMixer:
        return mission == I::MixerToField;
    case E::MilkStaion:
        return mission == I::TakeMilk;
    case E::DairyFactory:
        return mission == I::SoldMilk;
    case E::AreaForPigsUnload:
    case E::Dealer:
        return mission == I::SellPigs || mission == I::PigBought;
    case E::WaterTanksArea:
    case E::WaterShop:
        return mission == I::WaterBought;
    case E::PaddockArea:
        return mission == I::TukToPaddock;
    default:
        return false;
    }
}

} // namespace

void CarInteraction::Start() { StartRoutine(Highlight()); }

Routine CarInteraction::Highlight() {
    // The task is read a frame after Start, and just once: a later change of task doesn't alter
    // the highlight here.
    co_await NextFrame{};
    // In the free regime the highlight keeps the state it was set up with.
    if (PlayerData::GameRegime() == GameRegime::Free) co_return;
    if (carStat == CarEvents::Forest || carStat == CarEvents::UnloadingArea) co_return;
    Transform* highlight = transform().Find("Highlight");
    auto* controller = gameObject().world().FindObjectOfType<TaskController>(true);
    if (highlight && controller)
        highlight->gameObject().SetActive(Needs(carStat, controller->currentTask.actionRequired));
}

void CarInteraction::OnTriggerEnter(Collider& other) {
    // _triggered makes one visit act once, even when several tagged colliders of the vehicle come
    // in; OnTriggerExit clears it.
    if (other.CompareTag(playerTag) && !_triggered) {
        using E = CarEvents;
        if (carStat == E::Repairing || carStat == E::Train || carStat == E::Bakery || carStat == E::Grainary)
            Background("industrial_zones");
        // Refilling and Repairing ask for their advert in Refill and Repair, after the purchase,
        // so they are left out here.
        if (carStat != E::Refilling && carStat != E::Repairing && carStat != E::Shop && carStat != E::Forest)
            Interstitial();
        Act(other);
        _triggered = true;
    } else if (other.CompareTag(instrumentTag) && carStat == CarEvents::Home) {
        // The tag sits on a collider, while TraktorInstrument may be on a parent. A container
        // without ShopCargo still reaches SetHomeStore, with null.
        auto* implement = other.GetComponentInParent<TraktorInstrument>();
        auto* cargo = implement ? implement->GetComponent<ShopCargo>() : nullptr;
        if (implement && Name(implement->type).find("Container") != std::string_view::npos)
            if (GameManager* manager = GameManager::instance) manager->SetHomeStore(cargo);
    }
}

void CarInteraction::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(playerTag)) return;
    Background("farm");
    // Cleared before the manager check, so the area works on the next visit even without a
    // manager.
    _triggered = false;
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    if (carStat == CarEvents::Refilling) manager->SetFuelInteractionButton(false, "", nullptr, true, false);
    if (carStat == CarEvents::Repairing) manager->SetRepairInteractionButton(false, "", nullptr, true, false);
    if (carStat == CarEvents::Shop) manager->SetShop(false);
    if (carStat == CarEvents::Dealer) manager->SetDealer(false);
    if (carStat == CarEvents::WaterShop) manager->SetWaterShop(false);
}

void CarInteraction::Act(Collider& other) {
    World& world = gameObject().world();
    GameManager* manager = GameManager::instance;
    switch (carStat) {
    case CarEvents::Refilling:
        // The button is offered only below the reminder level. Its gold flag is true from 100 up:
        // 99 gives false.
        if (GameManager::FuelFraction() < GameManager::kReminderLevel) {
            if (manager)
                manager->SetFuelInteractionButton(true, "Refill", &Refill, PlayerData::Gold() > 99, true);
        } else {
            Show("You don't need to refill");
        }
        break;
    case CarEvents::Repairing:
        if (GameManager::DurabilityFraction() < GameManager::kReminderLevel) {
            if (manager)
                manager->SetRepairInteractionButton(true, "Repair", &Repair, PlayerData::Gold() > 99, true);
        } else {
            Show("You don't need to repair");
        }
        break;
    case CarEvents::Garage:
        Show("You can’t buy any vehicles right now");
        break;
    case CarEvents::Train:
        Show("You can’t use this object right now.");
        break;
    case CarEvents::Bakery:
        Show("You can’t make any bread right now");
        break;
    case CarEvents::Grainary:
        Show("You can’t store any grain right now");
        break;
    case CarEvents::CantBuyField:
        Show("You can’t buy this field right now");
        break;
    case CarEvents::Forest:
        Background("forest");
        break;
    case CarEvents::AreaForMixer:
        if (Hitched("Mixer")) {
            EventCounter::Count();
            TaskController::CountItem(ItemType::MixerToField);
        }
        break;
    case CarEvents::FeederArea:
        if (!Hitched("Container")) break;
        if (auto* trailer = world.FindObjectOfType<Pricep>()) {
            if (trailer->FeedCount() == 0) {
                Show("Trailer is empty");
            } else {
                // One load sets each feeder found to 100, whatever amount the trailer carries, and
                // UnloadPackage is called once, after the loop.
                for (CowFeeder* feeder : world.FindObjectsOfType<CowFeeder>())
                    feeder->SetFillingLevel(100);
                trailer->UnloadPackage();
            }
        }
        break;
    case CarEvents::AreaForPigsUnload:
        if (!Hitched("Tent")) {
            Show("You don’t have any trailer.");
        } else if (auto* trailer = world.FindObjectOfType<PigsPricep>()) {
            // Loading pigs for sale counts nothing: the dealer's purchase does.
            if (trailer->PigsCount() == 4 && TaskController::CurrentMissionIs(ItemType::PigBought))
                TaskController::CountItem(ItemType::PigBought);
            // The same area loads and unloads: an empty trailer takes pigs on, any other gives
            // them up. The mission test above has to come first, because it needs the count as it
            // was on arrival, 4 for PigBought.
            if (trailer->PigsCount() < 1)
                trailer->UploadPigs();
            else
                trailer->UnloadPigs();
        }
        break;
    case CarEvents::WaterTanksArea: {
        if (!Hitched("WaterPricep")) break;
        auto* carter = world.FindObjectOfType<WaterPricep>();
        auto* tanks = world.FindObjectOfType<WaterTanks>();
        if (!carter || !tanks) break;
        // Both refusals leave the water where it is; a transfer sets the tanks to 100 and the
        // carter to 0, whatever the tanks held before.
        if (!carter->full) {
            Show("Water carter is empty");
        } else if (tanks->FillingLevel() == 100) {
            Show("Water tanks are full");
        } else {
            tanks->SetFillingLevel(100);
            carter->SetFillingLevel(0);
            TaskController::CountItem(ItemType::WaterBought);
        }
        break;
    }
    case CarEvents::Shop:
        // A FeedCount of 1 already counts as full, so a trailer has to be unloaded before it can
        // buy again.
        if (!Hitched("Container"))
            Show("You don’t have any trailer.");
        else if (auto* trailer = world.FindObjectOfType<Pricep>(); trailer && trailer->FeedCount() != 0)
            Show("Trailer is full");
        else if (manager)
            manager->SetShop(true);
        break;
    case CarEvents::Dealer:
        if (!Hitched("Tent")) {
            Show("You don’t have any trailer.");
        } else if (auto* trailer = world.FindObjectOfType<PigsPricep>(); trailer && manager) {
            // An empty trailer opens the dealer's panel; with pigs on board the visit sells them
            // at once. The count is read again after SellPigs, so a sale that leaves pigs on board
            // doesn't count.
            if (trailer->PigsCount() < 1) {
                manager->SetDealer(true);
            } else if (manager->dealer) {
                manager->dealer->SellPigs();
                // A sale counts once pigs were on board and the dealer took them.
                if (trailer->PigsCount() == 0 && TaskController::CurrentMissionIs(ItemType::SellPigs))
                    TaskController::CountItem(ItemType::SellPigs);
            }
        }
        break;
    case CarEvents::WaterShop:
        if (!Hitched("WaterPricep"))
            Show("Wrong trailer");
        else if (auto* carter = world.FindObjectOfType<WaterPricep>(); carter && carter->full)
            Show("Water carter is full");
        else if (manager)
            manager->SetWaterShop(true);
        break;
    case CarEvents::MilkStaion:
        // The truck is found from the collider that entered, not through Hitched, so other
        // vehicles pass without effect.
        if (auto* truck = other.GetComponentInParent<MilkTruck>())
            if (auto* station = world.FindObjectOfType<MilkStation>()) truck->TakeMilk(*station);
        break;
    case CarEvents::DairyFactory:
        if (auto* truck = other.GetComponentInParent<MilkTruck>()) truck->SellMilk();
        break;
    default: // Home, UnloadingArea, PaddockArea: nothing on arrival here
        break;
    }
}

// Passed to the fuel button as a callback. Fuel goes to its maximum for refillValue gold, however
// much was missing.
void CarInteraction::Refill() {
    EventCounter::Count();
    PlayerData::SetFuel(PlayerData::MaxFuel);
    PlayerData::SetGold(PlayerData::Gold() - refillValue);
    Interstitial();
    TaskController::CountItem(ItemType::Refuel);
}

// The counterpart of Refill for durability, with the same order of steps and its own price and
// mission item.
void CarInteraction::Repair() {
    EventCounter::Count();
    PlayerData::SetDurability(PlayerData::MaxDurability);
    PlayerData::SetGold(PlayerData::Gold() - repairValue);
    Interstitial();
    TaskController::CountItem(ItemType::Repaired);
}

// Judges by the type name in FieldsController, not by the trailer objects themselves. It is a
// case-sensitive substring test, so "Container" matches a longer name that holds it; without a
// controller the answer is false.
bool CarInteraction::Hitched(std::string_view part) const {
    auto* fields = gameObject().world().FindObjectOfType<FieldsController>(true);
    return fields && Name(fields->type).find(part) != std::string_view::npos;
}

void CarInteraction::Show(const char* message) const {
    GameManager* manager = GameManager::instance;
    if (manager && manager->popupInfo) manager->popupInfo->Show(message);
}

} // namespace furrow
