#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/missions/ItemCounter.h"
#include "game/missions/ItemType.h"
#include "game/missions/Task.h"

#include <vector>

namespace furrow {

// The game scene's mission controller: the missions of mission mode, the
// current one, and the item counters that decide completion. Counters start
// at 0 with the scene and are never saved.
class TaskController : public Component {
public:
    // Missions by level number.
    std::vector<Task> tasks;
    // The mission being played; the empty record until one is set.
    Task currentTask;

    // Raised on every counter assignment with the counter's kind.
    Event<ItemType> ItemIncremented;
    Event<> MissionCompleted;

    ItemCounter Harvested{ItemIncremented, ItemType::Harvest};
    ItemCounter Tuked{ItemIncremented, ItemType::MakeTuk};
    ItemCounter FeedBought{ItemIncremented, ItemType::FeedBought};
    ItemCounter MixerToFieldDelivery{ItemIncremented, ItemType::MixerToField};
    ItemCounter FeedToMixer{ItemIncremented, ItemType::FeedToMixer};
    ItemCounter TukToMixer{ItemIncremented, ItemType::TukToMixer};
    ItemCounter MixerToFeeder{ItemIncremented, ItemType::MixerToFeeder};
    ItemCounter TakeMilk{ItemIncremented, ItemType::TakeMilk};
    ItemCounter SoldMilk{ItemIncremented, ItemType::SoldMilk};
    ItemCounter Refueled{ItemIncremented, ItemType::Refuel};
    ItemCounter Repaired{ItemIncremented, ItemType::Repaired};
    ItemCounter DeliveredToHomeStore{ItemIncremented, ItemType::DeliveredToHomeStore};
    ItemCounter PigBought{ItemIncremented, ItemType::PigBought};
    ItemCounter TukToPaddock{ItemIncremented, ItemType::TukToPaddock};
    ItemCounter WaterBought{ItemIncremented, ItemType::WaterBought};
    ItemCounter SellPigs{ItemIncremented, ItemType::SellPigs};

    template <class V> void Fields(V& v) { v("tasks", tasks); }
    template <class O> static void Operations(O& o) {
        o("IncrementItem", &TaskController::IncrementItem);
        o("ResetTaskCounters", &TaskController::ResetTaskCounters);
        o("ItemCount", &TaskController::ItemCount);
    }

    // Adds through the kind's counter, so one ItemIncremented follows.
    // No, or a value outside the kinds, changes nothing and raises nothing.
    void IncrementItem(ItemType item, int quantity);
    // Zeroes the counters a free-ride task starts from, announcing each.
    void ResetTaskCounters();

    // The counter of a kind, null for No or a value outside the kinds.
    ItemCounter* Counter(ItemType item);
    int ItemCount(ItemType item) const;

    // Counts one item on the scene's mission controller, when there is one.
    static void CountItem(ItemType item);
};

} // namespace furrow
