/*
 * Runs the cycle of one side task: pick a task, record where its objects stand, show the marker,
 * announce the task when the player drives in, then rest and begin again. Start opens the first
 * round and Rest opens the later ones. ResetTask closes a round by putting the objects back and
 * setting the end of the rest. Entering the trigger does not block the giver; that flag is set
 * through SetBlockMission.
 */
#include "game/missions/TaskGiver.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/profile/PlayerData.h"

#include <algorithm>

namespace furrow {

void TaskGiver::PickTask() {
    if (!chooseRandomly || randomMissionContainer.empty()) return;
    const int k = Random::Range(0, static_cast<int>(randomMissionContainer.size()));
    task = randomMissionContainer[static_cast<std::size_t>(k)];
}

void TaskGiver::RecordObjects() {
    initialObjectPositions.clear();
    initialObjectQuaternions.clear();
    for (const Ref<GameObject>& object : task.setObjectsActiveForTask.objects) {
        // Empty refs take no slot, here or in ResetTask: objects {A, none, B} give positions 0 for
        // A and 1 for B. The same refs must be live in both passes for the slots to match.
        if (!object) continue;
        initialObjectPositions.push_back(object->transform().position());
        initialObjectQuaternions.push_back(object->transform().rotation());
    }
}

void TaskGiver::Start() {
    if (PlayerData::GameRegime() != GameRegime::Free) {
        gameObject().SetActive(false); // missions have no side tasks
        return;
    }
    PickTask();
    blocked_ = false;
    // Every giver records, whatever is driven now: the player may switch
    // vehicles before reaching it.
    RecordObjects();
    ShowMarker(true);
    started_ = true;
}

void TaskGiver::OnEnable() {
    // Picks up a rest by its end time. With a reset at 1000 s the rest ends at 1300 s: enabled at
    // 1240 s it waits 60 s more, enabled at 1400 s it waits 0.
    if (started_ && resting_) StartRoutine(Rest(std::max(0.0, restEnd_ - Time::time())));
}

void TaskGiver::ShowMarker(bool shown) {
    if (activeMarker) activeMarker->SetActive(shown);
}

void TaskGiver::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || blocked_) return;
    TaskCanBeStarted.Invoke(this);
    ShowMarker(false);
}

void TaskGiver::ResetTask() {
    resting_ = true;
    restEnd_ = Time::time() + kRestTime;
    // A switched-off giver starts no routine here; OnEnable starts it from restEnd_.
    if (gameObject().activeInHierarchy()) StartRoutine(Rest(kRestTime));
    // The objects go back at once, while task is still the finished one. Rest replaces the task
    // and the recorded places only after its wait.
    const auto& objects = task.setObjectsActiveForTask.objects;
    std::size_t recorded = 0;
    for (const Ref<GameObject>& object : objects) {
        if (!object) continue;
        if (recorded >= initialObjectPositions.size()) break;
        object->transform().SetPositionAndRotation(initialObjectPositions[recorded],
                                                   initialObjectQuaternions[recorded]);
        ++recorded;
    }
}

Routine TaskGiver::Rest(double seconds) {
    co_await WaitSeconds{seconds};
    resting_ = false;
    blocked_ = false;
    // Must come before RecordObjects, which reads the objects of the task picked here.
    PickTask();
    RecordObjects();
    ShowMarker(true);
}

} // namespace furrow
