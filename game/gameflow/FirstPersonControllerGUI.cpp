/*
 * Mirrors the component's enabled state onto the canvas, and on disabling also switches off both
 * images; unset references are skipped.
 */
#include "game/gameflow/FirstPersonControllerGUI.h"

#include "engine/ui/Image.h"

namespace furrow {

void FirstPersonControllerGUI::OnEnable() {
    if (playerCanvas) playerCanvas->SetActive(true);
}

void FirstPersonControllerGUI::OnDisable() {
    if (playerCanvas) playerCanvas->SetActive(false);
    if (joystick) joystick->SetEnabled(false);
    if (lookImage) lookImage->SetEnabled(false);
}

} // namespace furrow
