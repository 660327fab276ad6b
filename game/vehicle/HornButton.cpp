/*
 * Pointer events just set a flag; Update starts or stops the sound to match, and restarts a
 * finished clip while the flag holds.
 */
#include "game/vehicle/HornButton.h"

namespace furrow {

void HornButton::OnEnable() { playSound = false; }

void HornButton::Update() {
    if (!hornSound) return;
    if (!playSound) {
        if (hornSound->isPlaying()) hornSound->Stop();
    } else if (!hornSound->isPlaying()) {
        hornSound->Play();
    }
}

void HornButton::OnPointerDown(const PointerEventData&) { playSound = true; }

void HornButton::OnPointerUp(const PointerEventData&) { playSound = false; }

} // namespace furrow
