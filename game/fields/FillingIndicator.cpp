/*
 * Turns a label in the world to match the camera in use. Start looks up the camera and the
 * character, then launches a routine that runs without end, picking the camera again on each pass,
 * turning the label and sleeping.
 */
#include "game/fields/FillingIndicator.h"

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

Transform* FillingIndicator::MainCamera() {
    Camera* camera = Camera::main();
    return camera ? &camera->transform() : nullptr;
}

void FillingIndicator::Start() {
    objectTransform = &transform();
    cameraTransform = MainCamera();
    GameManager* manager = GameManager::instance;
    playerPerson = manager && manager->playerPerson ? &manager->playerPerson->gameObject() : nullptr;
    StartRoutine(AlignEvery());
    Align();
}

void FillingIndicator::Align() {
    // Copies the camera's direction instead of aiming at its position, so labels seen by one
    // camera stay parallel to each other.
    if (objectTransform && cameraTransform) objectTransform->SetForward(cameraTransform->forward());
}

Routine FillingIndicator::AlignEvery() {
    // Both waits are drawn once per label, which keeps labels started together from turning in
    // step.
    const double nearWait = 1.5 + Random::value();
    const double farWait = 10 + 3 * Random::value();
    for (;;) {
        const bool onFoot = playerPerson && playerPerson->activeInHierarchy();
        // A scene whose character has no camera of its own follows it with the main one.
        cameraTransform = onFoot && firstPersonCharCamera ? firstPersonCharCamera.get() : MainCamera();
        Align();
        const bool near =
            cameraTransform && objectTransform &&
            Vector3::Distance(cameraTransform->position(), objectTransform->position()) < kNearDistance;
        co_await WaitSeconds{near ? nearWait : farWait};
    }
}

} // namespace furrow
