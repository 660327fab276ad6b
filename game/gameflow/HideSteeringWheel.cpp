/*
 * Switches the wheel image on or off, or logs a warning when no image is assigned.
 */
#include "game/gameflow/HideSteeringWheel.h"

#include "engine/data/Log.h"
#include "engine/ui/Image.h"

namespace furrow {

void HideSteeringWheel::Show(bool shown) {
    if (steeringWheelImage)
        steeringWheelImage->SetEnabled(shown);
    else
        Log::Warning("HideSteeringWheel: " + name() + " has no steering-wheel image");
}

} // namespace furrow
