/*
 * Turns a flat sprite to the camera in use, from a routine that Start launches and that runs
 * without end. Each round picks the camera afresh, turns the sprite and sets the next wait by the
 * distance.
 */
#include "game/presentation/BillboardSprite.h"

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void BillboardSprite::Start() {
    objectTransform = &transform();
    if (GameManager* gm = GameManager::instance.get(); gm && gm->playerPerson)
        playerPerson = &gm->playerPerson->gameObject();
    if (Camera* main = Camera::main()) transform().SetRotation(main->transform().rotation());
    StartRoutine(Face());
}

void BillboardSprite::TurnToCamera() {
    Camera* follow = playerPerson && playerPerson->activeInHierarchy() && firstPersonCharCamera
                         ? firstPersonCharCamera.get()
                         : Camera::main();
    cameraTransform = follow ? &follow->transform() : nullptr;
    // Takes the camera's own direction rather than the line towards it, so sprites under one
    // camera all stand parallel.
    if (cameraTransform) objectTransform->SetForward(cameraTransform->forward());
}

Routine BillboardSprite::Face() {
    // Drawn once per sprite, so that many sprites do not all turn in the same frame. With both at
    // 0.5, a near sprite waits 1.2 s and a far one 11.5 s; without a camera the long wait applies.
    const float r1 = Random::value(), r2 = Random::value();
    for (;;) {
        TurnToCamera();
        bool near = cameraTransform &&
                    Vector3::Distance(cameraTransform->position(), objectTransform->position()) < kNear;
        co_await WaitSeconds{near ? 0.7 + r1 : 10 + 3.0 * r2};
    }
}

} // namespace furrow
