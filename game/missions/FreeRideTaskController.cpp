/*
 * Runs the side tasks of free ride from offer to clean-up. Init collects the givers and hooks the
 * events; StartTask copies the giver's task and sets up zone, arrow and text. CompleteTask raises
 * TaskCompleted, whose listener StopMission starts TurnOff, and that clears the task a frame
 * later. currentTask_ marks a running task, and ending_ covers the gap between StopMission and the
 * end of TurnOff. Init has to come before Start, which offers givers only once subscribed_ is set.
 */
#include "game/missions/FreeRideTaskController.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/ads/TarvAdsManager.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/TextManager.h"
#include "game/missions/TaskController.h"
#include "game/missions/TaskGiver.h"
#include "game/profile/PlayerData.h"

namespace furrow {

namespace {

void ShowInterstitial() {
    if (TarvAdsManager* ads = TarvAdsManager::Instance()) ads->ShowInterstitial();
}

// The kind of the vehicle being driven, none without a driven vehicle.
std::optional<CarType> DrivenKind() {
    GameManager* manager = GameManager::instance;
    if (!manager || !manager->playerCar) return std::nullopt;
    return manager->playerCar->type;
}

} // namespace

void FreeRideTaskController::Init() {
    if (PlayerData::GameRegime() != GameRegime::Free) return;
    World& world = gameObject().world();
    taskGivers.clear();
    for (TaskGiver* giver : world.FindObjectsOfType<TaskGiver>(true))
        taskGivers.emplace_back(giver);
    taskController = world.FindObjectOfType<TaskController>(true);
    // Without the mission controller nothing is hooked up and subscribed_ stays false, so Start
    // and OnDestroy do nothing either.
    if (!taskController) {
        Log::Error("There is no \"TaskController\" in FreeRideTaskController Component");
        return;
    }
    arrow = taskController->arrow;
    ShowArrow(false);
    if (taskGivers.empty())
        Log::Error("In free ride there is no one who gives tasks, add some \"TaskGiver\" components");
    for (const Ref<TaskGiver>& giver : taskGivers)
        if (giver) giver->TaskCanBeStarted.Add(this, &FreeRideTaskController::StartTask);
    // Listening to its own event lets a paid finish and a lost level end through the same
    // StopMission.
    TaskCompleted.Add(this, &FreeRideTaskController::StopMission);
    if (GameManager* manager = GameManager::instance) {
        manager->YouLose.Add(this, &FreeRideTaskController::StopMission);
        manager->CarChanged.Add(this, &FreeRideTaskController::OnCarChanged);
    }
    subscribed_ = true;
    if (auto* zone = GetComponent<SphereCollider>()) zone->SetEnabled(false);
}

void FreeRideTaskController::Start() {
    // The driven vehicle is chosen after Init: the givers of the other kinds wait for theirs.
    if (subscribed_) ShowGiversOfDrivenKind();
}

// Only the manager's events need undoing; TaskCompleted is a member and goes with this object.
void FreeRideTaskController::OnDestroy() {
    if (!subscribed_) return;
    if (GameManager* manager = GameManager::instance) {
        manager->YouLose.Remove(this, &FreeRideTaskController::StopMission);
        manager->CarChanged.Remove(this, &FreeRideTaskController::OnCarChanged);
    }
}

void FreeRideTaskController::CompleteTask() {
    // A finish reached with no task running, or again while one ends, would pay nothing or twice.
    if (!currentTask_ || ending_) return;
    // StopMission is among the listeners and sets ending_, which turns away a second finish before
    // TurnOff has cleared the task.
    TaskCompleted.Invoke();
}

void FreeRideTaskController::StartTask(TaskGiver* taskGiver) {
    // Also refuses a giver while the last task is ending, since currentTask_ is emptied only in
    // TurnOff.
    if (currentTask_ || !taskGiver) return;
    if (taskController) taskController->ResetTaskCounters();
    TaskStarted.Invoke();
    ShowInterstitial();
    // TaskStarted has been raised by now, so its listeners still saw HasTask() as false.
    currentTask_ = taskGiver->task;
    TaskController::SetObjects(*currentTask_);
    CurrentTaskGiver = taskGiver;
    taskGiver->SetBlockMission(true);
    // Needs currentTask_ set first: the arrow routine ends as soon as it finds no task or a zero
    // radius.
    if (currentTask_->radius != 0 && taskController) taskController->UseArrow();
    for (const Ref<TaskGiver>& giver : taskGivers) {
        if (!giver) continue;
        giver->ShowMarker(false);
        // The chosen giver only loses its marker; the others are switched off until
        // ShowGiversOfDrivenKind runs again.
        if (giver.get() != taskGiver) giver->gameObject().SetActive(false);
    }
    SetZone(*currentTask_);
    Time::SetTimeScale(0);
    GameManager* manager = GameManager::instance;
    if (manager && manager->textManager)
        manager->textManager->ShowText(currentTask_->DisplayDescription());
    else
        Log::Warning("FreeRideTaskController: no text panel for the task text");
    // Free-ride tasks never complete by counting.
    if (taskController) taskController->ItemIncremented.Clear();
}

// A radius of 0 means no target zone: the sphere and arrow go off and the position is left alone.
// Otherwise this object itself moves to the task's position, taking its sphere along.
void FreeRideTaskController::SetZone(const Task& task) {
    auto* zone = GetComponent<SphereCollider>();
    const bool hasZone = task.radius != 0;
    if (zone) zone->SetEnabled(hasZone);
    ShowArrow(hasZone);
    if (!hasZone) return;
    if (task.position) transform().SetPosition(task.position->position());
    if (zone) zone->SetRadius(task.radius);
}

// A lost level can bring this about with no task running; TurnOff then skips the task's objects
// and only resets the rest.
void FreeRideTaskController::StopMission() {
    // Undoes the 0 set by StartTask, so that a task ending under it does not leave the game
    // frozen. A scale of 0.5 would be kept.
    if (Time::timeScale() < 0.1f) Time::SetTimeScale(1);
    ShowInterstitial();
    ending_ = true;
    StartRoutine(TurnOff());
    if (taskController) taskController->StopUseArrow();
    ShowArrow(false);
}

Routine FreeRideTaskController::TurnOff() {
    // A frame later, so that the completion menu still finds the task to pay.
    co_await NextFrame{};
    if (CurrentTaskGiver && currentTask_) {
        currentTask_->setObjectsInactiveAfterTask.SetActive(false);
        currentTask_->setObjectsActiveAfterTask.SetActive(true);
        CurrentTaskGiver->ResetTask();
    }
    CurrentTaskGiver = nullptr;
    // Emptied before the givers return, because StartTask turns them away while a task is held.
    currentTask_.reset();
    ending_ = false;
    ShowGiversOfDrivenKind();
    if (auto* zone = GetComponent<SphereCollider>()) zone->SetEnabled(false);
    transform().SetPosition(Vector3::zero());
}

// During a task the other givers stay hidden; TurnOff picks up the new vehicle when it shows them
// again.
void FreeRideTaskController::OnCarChanged() {
    if (!currentTask_) ShowGiversOfDrivenKind();
}

void FreeRideTaskController::ShowGiversOfDrivenKind() {
    const std::optional<CarType> driven = DrivenKind();
    for (const Ref<TaskGiver>& giver : taskGivers) {
        if (!giver) continue;
        // With no driven vehicle this is false for every giver, and all are switched off.
        const bool matches = driven && giver->task.carType == *driven;
        giver->gameObject().SetActive(matches);
        if (matches) giver->ShowMarker(!giver->BlockMission());
    }
}

void FreeRideTaskController::ShowArrow(bool shown) const {
    if (arrow) arrow->gameObject().SetActive(shown);
}

void FreeRideTaskController::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(kPlayerTag)) ShowArrow(false);
}

void FreeRideTaskController::OnTriggerExit(Collider& other) {
    if (other.CompareTag(kPlayerTag)) ShowArrow(currentTask_.has_value());
}

} // namespace furrow
