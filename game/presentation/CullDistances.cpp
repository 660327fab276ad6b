/*
 * Runs once at start, and does nothing on an object without a camera.
 */
#include "game/presentation/CullDistances.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace furrow {

void CullDistances::Start() {
    if (auto* camera = GetComponent<Camera>()) camera->layerCullDistances = distances;
}

} // namespace furrow
