/*
 * Compares the transform with the pose of the previous update to tell whether the point moved,
 * turned or changed scale; Awake stores the first pose so that the first comparison is meaningful.
 */
#include "game/vehicle/Deformer.h"

#include "engine/core/Transform.h"

namespace furrow {

void Deformer::Awake() {
    _lastPosition = transform().position();
    _lastRotation = transform().rotation();
    _lastScale = transform().lossyScale();
}

void Deformer::Update() {
    Vector3 position = transform().position(), scale = transform().lossyScale();
    Quaternion rotation = transform().rotation();
    _transformed = position != _lastPosition || rotation != _lastRotation || scale != _lastScale;
    _lastPosition = position;
    _lastRotation = rotation;
    _lastScale = scale;
}

} // namespace furrow
