/*
 * Shakes an object by adding two layers of noise to its starting position each frame, with a
 * separate noise for each axis.
 */
#include "game/presentation/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace furrow {

void CameraShake::Start() {
    initPos = transform().position();
    bigX_ = Noise(bigSpeed);
    bigY_ = Noise(bigSpeed);
    smallX_ = Noise(smallSpeed);
    smallY_ = Noise(smallSpeed);
}

void CameraShake::Update() {
    float dt = Time::deltaTime();
    float bx = bigX_.Update(dt), by = bigY_.Update(dt);
    float sx = smallX_.Update(dt), sy = smallY_.Update(dt);
    // Counted from initPos, not from the current position, so the offsets never add up to a drift.
    transform().SetPosition(initPos +
                            Vector3{bx * bigRadius + sx * smallRadius, by * bigRadius + sy * smallRadius, 0});
}

} // namespace furrow
