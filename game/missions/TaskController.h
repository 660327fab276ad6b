#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/missions/ItemCounter.h"
#include "game/missions/ItemType.h"
#include "game/missions/Task.h"
#include "game/profile/FieldState.h"
#include "game/profile/TraktorInstrumentType.h"

#include <vector>

namespace furrow {

class TextManager;
class WinScreen;

// The game scene's mission controller: the missions of mission mode, the
// current one, and the item counters that decide completion. Counters start
// at 0 with the scene and are never saved. Its object carries the sphere
// trigger of the target zone.
class TaskController : public Component {
public:
    static constexpr float kArrowPitch = 60; // degrees down from level
    static constexpr int kHighestLevel = 30;
    static constexpr int kSetUpFrames = 4;
    static constexpr float kMissionFuel = 20;       // fuel units, of the tank's 100
    static constexpr float kMissionDurability = 20; // durability units, of 100
    static constexpr int kPigsForSale = 5;
    static constexpr float kFullFeeder = 100;

    Ref<WinScreen> win_screen;
    Ref<TextManager> textManager;             // free ride
    Ref<TextManager> textManagerCareerRegime; // mission mode
    Ref<GameObject> gameGUI;
    Ref<Transform> arrow;
    // Missions by level number; entry 0 is a placeholder no level plays.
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

    void Fields(FieldVisitor& v);
    template <class O> static void Operations(O& o) {
        o("Init", &TaskController::Init);
        o("SetMission", &TaskController::SetMission);
        o("SetNewTarget", &TaskController::SetNewTarget);
        o("UseArrow", &TaskController::UseArrow);
        o("StopUseArrow", &TaskController::StopUseArrow);
        o("CompleteMission", &TaskController::CompleteMission);
        o("AddGold", &TaskController::AddGold);
        o("IsMissionCompleted", &TaskController::IsMissionCompleted);
        o("IncrementItem", &TaskController::IncrementItem);
        o("ResetTaskCounters", &TaskController::ResetTaskCounters);
        o("ItemCount", &TaskController::ItemCount);
    }

    // Sets the level of missionLevel up in mission mode; nothing in free ride.
    void Init();
    // Takes entry id of tasks: target zone, arrow, mission text, objects.
    void SetMission(int id);
    static void SetObjects(const Task& task);
    // Moves the target zone to target.
    void SetNewTarget(Ref<Transform> target);
    // Points the arrow at the running free-ride task's zone, every frame until stopped.
    void UseArrow();
    void StopUseArrow();
    // Raises MissionCompleted, unlocks the next level, and shows the win screen.
    void CompleteMission();
    void AddGold(int reward);
    // A level is won once: whichever check or trigger completes it first,
    // later ones neither raise MissionCompleted nor pay again.
    bool IsMissionCompleted() const { return missionCompleted_; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDestroy() override;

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
    // In mission mode, whether the scene's current mission is of this kind.
    static bool CurrentMissionIs(ItemType item);

private:
    // Raises MissionCompleted unless this level was already completed.
    // Returns whether it raised.
    bool RaiseMissionCompleted();
    void CheckCompletion(ItemType);
    void ShowDescription();
    void ShowArrow(bool shown) const;
    void PointArrowAt(const Vector3& target) const;
    void PrepareMission(ItemType kind);
    void SpawnPigsForSale();
    void StockPaddockToDrink();

    Routine MissionArrow();
    Routine FreeRideArrow();
    Routine ChangeFieldStateTo(FieldState state, TraktorInstrumentType type);
    // The money for one feed purchase, so that the level can be won.
    Routine TopUpForFeed();
    Routine MakeTankEmpty();
    Routine MakeCarBroken();

    bool missionCompleted_ = false;
    RoutineId freeRideArrow_;
};

} // namespace furrow
