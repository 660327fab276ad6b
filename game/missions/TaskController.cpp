/*
 * Sets up a mission, counts items towards it and announces its completion. Init loads the level's
 * task through SetMission, prepares the farm for the item kind and has CheckCompletion listen to
 * ItemIncremented, which the counters raise when assigned. A mission ends by count through
 * CheckCompletion or at a finish through CompleteMission; both go through RaiseMissionCompleted,
 * whose flag lets MissionCompleted out once. In free ride Init does nothing, and
 * FreeRideTaskController borrows the arrow and resets some of the counters.
 */
#include "game/missions/TaskController.h"
#include "game/gameflow/TextManager.h"
#include "game/gameflow/WinScreen.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/economy/Shop.h"
#include "game/fields/FieldsController.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/WinScreen.h"
#include "game/livestock/Paddock.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/PlayerData.h"

#include <array>

namespace furrow {

void TaskController::Fields(FieldVisitor& v) {
    v("win_screen", win_screen);
    v("textManager", textManager);
    v("textManagerCareerRegime", textManagerCareerRegime);
    v("gameGUI", gameGUI);
    v("arrow", arrow);
    v("tasks", tasks);
}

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

constexpr const char* kPlayerTag = "Player";

bool MissionMode() { return PlayerData::GameRegime() == GameRegime::Missions; }

} // namespace

// ---------------------------------------------------------------- level set-up

void TaskController::Init() {
    if (!MissionMode()) return;
    SetMission(PlayerData::missionLevel);
    if (currentTask.HasTargetZone()) StartRoutine(MissionArrow());
    ItemType kind = currentTask.actionRequired;
    // These two are not won by counting, so CheckCompletion is not hooked up and such a level is
    // left to CompleteMission.
    if (kind == ItemType::No || kind == ItemType::DeliveredToHomeStore) return;
    PrepareMission(kind);
    ItemIncremented.Add(this, &TaskController::CheckCompletion);
}

// The routines started here wait at least one frame before they touch the farm, while
// SpawnPigsForSale and StockPaddockToDrink act at once.
void TaskController::PrepareMission(ItemType kind) {
    using S = FieldState;
    using I = TraktorInstrumentType;
    switch (kind) {
    case ItemType::MakeTuk:
        StartRoutine(ChangeFieldStateTo(S::none, I::TukMaker));
        break;
    case ItemType::FeedBought:
        StartRoutine(ChangeFieldStateTo(S::none, I::PricepContainer));
        StartRoutine(TopUpForFeed());
        break;
    case ItemType::MixerToField:
        StartRoutine(ChangeFieldStateTo(S::PlantGrow, I::Mixer));
        break;
    case ItemType::FeedToMixer:
    case ItemType::MixerToFeeder:
        StartRoutine(ChangeFieldStateTo(S::none, I::Mixer));
        break;
    case ItemType::TakeMilk:
        StartRoutine(ChangeFieldStateTo(S::none, I::Harvester));
        break;
    case ItemType::Refuel:
        StartRoutine(MakeTankEmpty());
        break;
    case ItemType::Repaired:
        StartRoutine(MakeCarBroken());
        break;
    case ItemType::PigBought:
        StartRoutine(ChangeFieldStateTo(S::none, I::TentPricep));
        break;
    case ItemType::TukToPaddock:
        StartRoutine(ChangeFieldStateTo(S::none, I::JCB));
        break;
    case ItemType::WaterBought:
        StartRoutine(ChangeFieldStateTo(S::none, I::WaterPricep));
        StockPaddockToDrink();
        break;
    case ItemType::SellPigs:
        StartRoutine(ChangeFieldStateTo(S::none, I::TentPricep));
        SpawnPigsForSale();
        break;
    default: // Harvest, TukToMixer, SoldMilk: the farm starts as it is
        break;
    }
}

void TaskController::SpawnPigsForSale() {
    Paddock* paddock = gameObject().world().FindObjectOfType<Paddock>();
    PlayerData* profile = PlayerData::instance;
    if (!paddock || !profile) {
        Log::Error("TaskController: a pig sale needs the paddock and the profile");
        return;
    }
    for (int i = 0; i < kPigsForSale; ++i)
        if (GameObject* pig = paddock->SpawnPig()) profile->pigs.emplace_back(pig);
    // Sets the count outright to 5 instead of adding to what was there.
    paddock->SetPigsCount(kPigsForSale);
}

// Full tanks take no water: the pigs of a water level breed from the first
// load, hay and feed at hand, and drink the tanks down for the next.
void TaskController::StockPaddockToDrink() {
    // Logs the error itself when the paddock is missing, so the check below can return quietly.
    SpawnPigsForSale();
    Paddock* paddock = gameObject().world().FindObjectOfType<Paddock>();
    if (!paddock) return;
    paddock->SetHayCount(paddock->_haysMax);
    for (CowFeeder* feeder : paddock->feeders)
        if (feeder) feeder->SetFillingLevel(kFullFeeder);
}

void TaskController::SetMission(int id) {
    // With 31 entries, ids 0 to 30 are accepted; any other leaves currentTask, zone and text as
    // they were.
    if (id < 0 || id >= static_cast<int>(tasks.size())) {
        Log::Error("TaskController: no mission " + std::to_string(id));
        return;
    }
    currentTask = tasks[static_cast<std::size_t>(id)];
    auto* zone = GetComponent<SphereCollider>();
    bool hasZone = currentTask.radius != 0;
    if (zone) zone->SetEnabled(hasZone);
    ShowArrow(hasZone);
    if (hasZone) {
        // The object itself moves, so the sphere goes with it and MissionArrow, which aims at this
        // position, follows.
        if (currentTask.position) transform().SetPosition(currentTask.position->position());
        if (zone) zone->SetRadius(currentTask.radius);
    }
    // The text is held back in one case: level 1 in mission mode with tutorialCompleted still 0.
    // ShowDescription then waits for TutorialComplitedEvent; otherwise it runs at once.
    if (PlayerData::missionLevel != 1 || PlayerData::tutorialCompleted != 0 || !MissionMode())
        ShowDescription();
    else
        PlayerData::TutorialComplitedEvent.Add(this, &TaskController::ShowDescription);
    SetObjects(currentTask);
}

void TaskController::ShowDescription() {
    TextManager* panel = MissionMode() ? textManagerCareerRegime.get() : textManager.get();
    if (panel)
        panel->ShowText(currentTask.DisplayDescription());
    else
        Log::Warning("TaskController: no text panel for the mission text");
}

// Switches on first and off second, so an object in both lists ends up off.
void TaskController::SetObjects(const Task& task) {
    task.setObjectsActiveForTask.SetActive(true);
    task.setObjectsInactiveForTask.SetActive(false);
}

void TaskController::SetNewTarget(Ref<Transform> target) {
    if (target) transform().SetPosition(target->position());
}

void TaskController::ShowArrow(bool shown) const {
    if (arrow) arrow->gameObject().SetActive(shown);
}

// Stops the earlier routine first, so that two never steer the arrow together.
void TaskController::UseArrow() {
    StopRoutine(freeRideArrow_);
    freeRideArrow_ = StartRoutine(FreeRideArrow());
}

// Leaves the arrow shown or hidden as it is; FreeRideTaskController::StopMission hides it
// separately.
void TaskController::StopUseArrow() { StopRoutine(freeRideArrow_); }

// LookAt tilts the arrow towards the target as well; putting kArrowPitch back afterwards fixes the
// tilt at 60 degrees, so that only the heading follows the target.
void TaskController::PointArrowAt(const Vector3& target) const {
    if (!arrow) return;
    arrow->LookAt(target);
    Vector3 euler = arrow->eulerAngles();
    arrow->SetEulerAngles({kArrowPitch, euler.y, euler.z});
}

Routine TaskController::FreeRideArrow() {
    auto* freeRide = gameObject().world().FindObjectOfType<FreeRideTaskController>(true);
    for (;;) {
        // Fetched anew every frame: the pointer leads into the free-ride controller's optional
        // task, and one kept across the wait could outlive it.
        const Task* task = freeRide ? freeRide->CurrentTask() : nullptr;
        if (!task || task->radius == 0) {
            ShowArrow(false);
            co_return;
        }
        ShowArrow(true);
        PointArrowAt(freeRide->transform().position());
        co_await NextFrame{};
    }
}

Routine TaskController::MissionArrow() {
    // Reads the position again every frame, so a target moved by SetNewTarget is followed without
    // restarting the routine.
    while (currentTask.radius != 0) {
        PointArrowAt(transform().position());
        co_await NextFrame{};
    }
}

Routine TaskController::ChangeFieldStateTo(FieldState state, TraktorInstrumentType type) {
    co_await NextFrame{};
    // Looked up after the wait, so a controller created during that first frame is found too.
    FieldsController* fields = gameObject().world().FindObjectOfType<FieldsController>();
    if (!fields) {
        Log::Error("TaskController: no fields controller for the mission");
        co_return;
    }
    fields->SetAllCellsTo(state, Agriculture::Wheat);
    fields->SetFieldRequirement(type);
}

Routine TaskController::TopUpForFeed() {
    // After the scene start's profile load, which takes the money from the
    // preferences and would undo a top-up made before it.
    co_await NextFrame{};
    const int price = Shop::GetPrice(Products::Feed);
    // Raises the money to the price and never lowers it: at a price of 50, 20 becomes 50 and 80
    // stays.
    if (PlayerData::Gold() < price) PlayerData::SetGold(price);
}

Routine TaskController::MakeTankEmpty() {
    co_await WaitFrames{kSetUpFrames};
    // Low rather than dry: 20 units are left. The value is replaced, so a tank holding 10 is
    // raised to 20.
    PlayerData::SetFuel(kMissionFuel);
}

Routine TaskController::MakeCarBroken() {
    co_await WaitFrames{kSetUpFrames};
    // Works like the fuel level: durability becomes 20 whatever it was before.
    PlayerData::SetDurability(kMissionDurability);
}

void TaskController::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(kPlayerTag)) ShowArrow(false);
}

void TaskController::OnTriggerExit(Collider& other) {
    if (other.CompareTag(kPlayerTag)) ShowArrow(true);
}

void TaskController::OnDestroy() {
    // The event is a static of PlayerData and outlasts this controller, so the listener that
    // SetMission may have added must not stay behind.
    PlayerData::TutorialComplitedEvent.Remove(this, &TaskController::ShowDescription);
}

// ---------------------------------------------------------------- completion

void TaskController::CheckCompletion(ItemType) {
    // Ignores which kind was announced and compares the mission's own count: with 3 required, 2
    // does nothing and 3 or more completes. With 0 required, the first assignment of any counter
    // completes the mission.
    if (ItemCount(currentTask.actionRequired) >= currentTask.quantityActionRequired) RaiseMissionCompleted();
}

bool TaskController::RaiseMissionCompleted() {
    if (missionCompleted_) return false;
    // Set before the event goes out, so a listener that changes a counter or calls back in here
    // cannot raise it again.
    missionCompleted_ = true;
    MissionCompleted.Invoke();
    return true;
}

void TaskController::CompleteMission() {
    // Everything below runs once at most, and only if this call is the one that completed the
    // mission.
    if (!RaiseMissionCompleted()) return;
    int& highest = PlayerData::highestLevel;
    // Only a win on the highest unlocked level opens another: winning 7 with highest at 7 gives 8,
    // replaying 3 changes nothing, and 30 is the ceiling. The reference makes the increment write
    // straight into PlayerData.
    if (PlayerData::missionLevel == highest && PlayerData::missionLevel < kHighestLevel) {
        ++highest;
        if (PlayerData::instance) PlayerData::instance->SaveData();
    }
    if (AudioManager* audio = AudioManager::Catalogue()) audio->PlaySound("win");
    if (GameManager* manager = GameManager::instance) {
        manager->TurnOffCarsGUI();
        if (manager->commonGUI) manager->commonGUI->SetActive(false);
    }
    // The reward is only handed to the screen; no gold is added here.
    if (win_screen)
        win_screen->Show(currentTask.reward);
    else
        Log::Warning("TaskController: no win screen");
}

void TaskController::AddGold(int reward) { PlayerData::SetGold(PlayerData::Gold() + reward); }

ItemCounter* TaskController::Counter(ItemType item) {
    // Kinds start at 1 and the table at 0: Harvest takes slot 0 and SellPigs slot 15, while No
    // gives -1 and is refused, as is 17 with slot 16. The wider type keeps the subtraction from
    // overflowing for the smallest enum value.
    auto index = static_cast<std::int64_t>(item) - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(kCounters.size())) return nullptr;
    return &(this->*kCounters[static_cast<std::size_t>(index)]);
}

int TaskController::ItemCount(ItemType item) const {
    // The cast only reuses the non-const lookup; the counter is read, not changed.
    const ItemCounter* counter = const_cast<TaskController*>(this)->Counter(item);
    return counter ? static_cast<int>(*counter) : 0;
}

void TaskController::IncrementItem(ItemType item, int quantity) {
    // Adding 0 is still an assignment and is announced, so it can bring on a completion check.
    if (ItemCounter* counter = Counter(item)) *counter += quantity;
}

// Covers four of the sixteen counters; the other twelve keep their values from task to task.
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

bool TaskController::CurrentMissionIs(ItemType item) {
    World* world = World::CurrentOrNull();
    if (!world || !MissionMode()) return false;
    auto* controller = world->FindObjectOfType<TaskController>(true);
    // Asked about No, this is true for a mission without a counted item, and also while no mission
    // has been set.
    return controller && controller->currentTask.actionRequired == item;
}

} // namespace furrow
