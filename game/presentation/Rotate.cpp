/*
 * Adds to its own angles and rewrites the rotation each frame, so turns made elsewhere are
 * overwritten.
 */
#include "game/presentation/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace furrow {

void Rotate::Start() { angles_ = transform().eulerAngles(); }

void Rotate::Update() {
    angles_.y += kDegreesPerSecond * Time::deltaTime();
    transform().SetRotation(Quaternion::Euler(angles_));
}

} // namespace furrow
