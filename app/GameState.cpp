/*
 * Describes the running game to scripts. The registered callback starts from the game manager and
 * follows its references to the vehicle, the person on foot, the mission task and the free ride,
 * then walks the objects of two scenes for panels and buttons. Where the manager has no vehicle
 * transform, task controller or free ride, the matching key is left out, so a reader has to test
 * for it first.
 */
#include "app/GameState.h"

#include "app/runner/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/missions/Task.h"
#include "game/missions/TaskController.h"
#include "game/missions/TaskGiver.h"
#include "game/missions/Timer.h"

#include <cmath>

namespace furrow {

namespace {

bool IsPanel(const GameObject& object) {
    // The hierarchy test takes the parents into account, so a panel under a hidden canvas does not
    // count.
    if (!object.activeInHierarchy() || object.destroying() || !object.GetComponent<Image>()) return false;
    // A button straight on a canvas is a control, not a panel.
    if (object.GetComponent<Selectable>()) return false;
    // Only the direct parent is looked at, so an Image nested inside a panel is not listed as a
    // panel of its own. An object without a parent is not a panel either.
    const Transform* parent = object.transform().parent();
    return parent && parent->gameObject().GetComponent<Canvas>();
}

// An empty reference counts as inactive.
bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// The running task, the arrow, and each giver by name: on the farm, marked,
// blocked, resting, and whether its task's objects are out.
void AddFreeRide(const FreeRideTaskController& freeRide, nlohmann::json& state) {
    nlohmann::json givers = nlohmann::json::object();
    for (const Ref<TaskGiver>& giver : freeRide.taskGivers) {
        if (!giver) continue;
        // Starts as false for an empty list, so a giver with nothing to bring out reports false.
        // Otherwise one inactive or missing object is enough to turn it false: two active objects
        // out of three give false.
        bool objectsOut = !giver->task.setObjectsActiveForTask.objects.empty();
        for (const Ref<GameObject>& object : giver->task.setObjectsActiveForTask.objects)
            objectsOut = objectsOut && Active(object);
        // The object's name is the key, so of two givers with the same name the later one replaces
        // the earlier.
        givers[giver->gameObject().name()] = {{"active", giver->gameObject().activeInHierarchy()},
                                              {"marker", Active(giver->activeMarker)},
                                              {"blocked", giver->BlockMission()},
                                              {"resting", giver->Resting()},
                                              {"objects", objectsOut}};
    }
    // May be null between tasks; the task key is then written as null instead of being left out.
    const Task* task = freeRide.CurrentTask();
    state["freeRide"] = {
        {"task", task ? nlohmann::json{{"reward", task->reward}, {"description", task->description}}
                      : nlohmann::json(nullptr)},
        {"arrow", freeRide.arrow && freeRide.arrow->gameObject().activeInHierarchy()},
        {"givers", std::move(givers)}};
}

} // namespace

void AddGameState(ScriptRunner& runner) {
    runner.AddStateProvider([](World& world, nlohmann::json& state) {
        GameManager* manager = GameManager::instance;
        // Without a manager none of the keys below are written, not even the panels and buttons of
        // whatever is on screen.
        if (!manager) return;
        // The kind and the position come from separate references, so a position can appear while
        // the car is null.
        state["car"] = manager->playerCar ? nlohmann::json(Name(manager->playerCar->type)) : nullptr;
        if (const Transform* vehicle = manager->playerTransform) {
            // To the centimetre, as the places of the map are given.
            auto cm = [](float v) { return std::round(v * 100.0) / 100.0; };
            Vector3 at = vehicle->position();
            state["carPosition"] = {cm(at.x), cm(at.y), cm(at.z)};
        }
        // The character on foot, while the player walks.
        const Transform* person = manager->playerPerson;
        state["onFoot"] = person && person->gameObject().activeInHierarchy();
        // The flag is true only if person is set, which makes the dereference below valid. Off
        // foot the position key is absent.
        if (state["onFoot"]) {
            auto cm = [](float v) { return std::round(v * 100.0) / 100.0; };
            Vector3 at = person->position();
            state["personPosition"] = {cm(at.x), cm(at.y), cm(at.z)};
        }
        if (TaskController* tasks = manager->taskController) {
            const Task& task = tasks->currentTask;
            // The counter is looked up by the same action the task asks for, so a script can
            // compare it directly with the required quantity.
            state["task"] = {{"actionRequired", Name(task.actionRequired)},
                             {"quantityActionRequired", task.quantityActionRequired},
                             {"counter", tasks->ItemCount(task.actionRequired)}};
        }
        if (FreeRideTaskController* freeRide = manager->freeRideTaskController) AddFreeRide(*freeRide, state);
        if (Timer* timer = world.FindObjectOfType<Timer>())
            state["timer"] = {{"active", timer->timerActive}, {"remaining", timer->residualTime}};
        nlohmann::json panels = nlohmann::json::array();
        // The buttons on screen, of panels and controls alike.
        nlohmann::json buttons = nlohmann::json::array();
        // Both lists hold the active scene's objects first and the persistent scene's after them.
        for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
            for (const auto& object : scene->objects()) {
                if (IsPanel(*object)) panels.push_back(object->path());
                // An object with a Selectable is never a panel, so no path lands in both lists,
                // and one whose Selectable is disabled lands in neither.
                const Selectable* button = object->GetComponent<Selectable>();
                if (button && button->isActiveAndEnabled()) buttons.push_back(object->path());
            }
        state["panels"] = std::move(panels);
        state["buttons"] = std::move(buttons);
    });
}

} // namespace furrow
