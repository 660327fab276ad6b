#include "game/missions/TaskController.h"

#include "engine/core/World.h"

#include <array>

namespace furrow {

namespace {
// By kind, from Harvest (1) to SellPigs (16).
constexpr std::array<ItemCounter TaskController::*, 16> kCounters{
    &TaskController::Harvested,     &TaskController::Tuked,
    &TaskController::FeedBought,    &TaskController::MixerToFieldDelivery,
    &TaskController::FeedToMixer,   &TaskController::TukToMixer,
    &TaskController::MixerToFeeder, &TaskController::TakeMilk,
    &TaskController::SoldMilk,      &TaskController::Refueled,
    &TaskController::Repaired,      &TaskController::DeliveredToHomeStore,
    &TaskController::PigBought,     &TaskController::TukToPaddock,
    &TaskController::WaterBought,   &TaskController::SellPigs,
};
} // namespace

ItemCounter* TaskController::Counter(ItemType item) {
    auto index = static_cast<std::int64_t>(item) - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(kCounters.size())) return nullptr;
    return &(this->*kCounters[static_cast<std::size_t>(index)]);
}

int TaskController::ItemCount(ItemType item) const {
    const ItemCounter* counter = const_cast<TaskController*>(this)->Counter(item);
    return counter ? static_cast<int>(*counter) : 0;
}

void TaskController::IncrementItem(ItemType item, int quantity) {
    if (ItemCounter* counter = Counter(item)) *counter += quantity;
}

void TaskController::ResetTaskCounters() {
    Harvested = 0;
    MixerToFieldDelivery = 0;
    FeedBought = 0;
    Tuked = 0;
}

void TaskController::CountItem(ItemType item) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    if (auto* controller = world->FindObjectOfType<TaskController>()) controller->IncrementItem(item, 1);
}

} // namespace furrow
