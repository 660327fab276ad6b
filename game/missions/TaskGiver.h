#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/missions/Task.h"

#include <vector>

namespace furrow {

// A character on the free-ride farm who offers one task for one vehicle
// kind. Driving that vehicle into its trigger starts the task; after it the
// giver rests before it offers again.
class TaskGiver : public Component {
public:
    static constexpr double kRestTime = 300; // game seconds

    Event<TaskGiver*> TaskCanBeStarted;
    Task task;
    Ref<GameObject> activeMarker;
    bool chooseRandomly = false;
    std::vector<Task> randomMissionContainer;
    std::vector<Vector3> initialObjectPositions;
    std::vector<Quaternion> initialObjectQuaternions;

    template <class V> void Fields(V& v) {
        v("task", task);
        v("activeMarker", activeMarker);
        v("chooseRandomly", chooseRandomly);
        v("randomMissionContainer", randomMissionContainer);
    }
    template <class O> static void Operations(O& o) {
        o("BlockMission", &TaskGiver::BlockMission);
        o("Resting", &TaskGiver::Resting);
    }

    // True while the giver offers nothing: its task runs, or it rests after it.
    bool BlockMission() const { return blocked_; }
    void SetBlockMission(bool blocked) { blocked_ = blocked; }
    bool Resting() const { return resting_; }
    void ShowMarker(bool shown);
    // The task is over: the giver rests, and what the task moved stands where it stood.
    void ResetTask();

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void PickTask();
    void RecordObjects();
    // The rest counts in game time even while the giver is switched off,
    // so a giver hidden by another task offers again once it is over.
    Routine Rest(double seconds);

    bool blocked_ = false;
    bool resting_ = false;
    double restEnd_ = 0;
    bool started_ = false;
};

} // namespace furrow
