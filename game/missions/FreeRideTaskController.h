#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/missions/Task.h"

#include <optional>
#include <vector>

namespace furrow {

class TaskController;
class TaskGiver;

// The side tasks of free ride: one at a time, started by a task giver and
// ended at a finish trigger (paid) or by a lost level. Its object carries
// the sphere trigger of the task's target zone.
class FreeRideTaskController : public Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    std::vector<Ref<TaskGiver>> taskGivers; // collected by Init
    Ref<Transform> arrow;                   // the mission controller's, taken by Init
    Ref<TaskController> taskController;     // found by Init
    Event<> TaskCompleted;
    Event<> TaskStarted;
    Ref<TaskGiver> CurrentTaskGiver;

    template <class V> void Fields(V&) {}
    template <class O> static void Operations(O& o) {
        o("Init", &FreeRideTaskController::Init);
        o("CompleteTask", &FreeRideTaskController::CompleteTask);
        o("StopMission", &FreeRideTaskController::StopMission);
        o("HasTask", &FreeRideTaskController::HasTask);
        o("CurrentDescription", &FreeRideTaskController::CurrentDescription);
        o("CurrentReward", &FreeRideTaskController::CurrentReward);
    }

    // The running task, null while none runs.
    const Task* CurrentTask() const { return currentTask_ ? &*currentTask_ : nullptr; }
    bool HasTask() const { return currentTask_.has_value(); }
    std::string CurrentDescription() const { return currentTask_ ? currentTask_->description : ""; }
    int CurrentReward() const { return currentTask_ ? currentTask_->reward : 0; }

    // Free ride only: collects the givers and takes the mission controller's arrow.
    void Init();
    // Pays nothing by itself: raises TaskCompleted for a running task, once.
    void CompleteTask();
    void StartTask(TaskGiver* taskGiver);
    void StopMission();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDestroy() override;

private:
    void ShowArrow(bool shown) const;
    void SetZone(const Task& task);
    // Only the givers of the driven vehicle's kind stand on the farm while no task runs.
    void ShowGiversOfDrivenKind();
    void OnCarChanged();
    Routine TurnOff();

    std::optional<Task> currentTask_;
    bool ending_ = false;
    bool subscribed_ = false;
};

} // namespace furrow
