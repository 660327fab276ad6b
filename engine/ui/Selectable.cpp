/*
 * Derives a control's look from three things: whether it is interactable, whether it is pressed
 * and how many pointers are over it. Pointer events only update the stored press and count;
 * LateUpdate turns them into a tint, with disabled winning over pressed and pressed over
 * highlighted.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace furrow {

Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    return hovering_ > 0 ? State::Highlighted : State::Normal;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    // Every frame, because interactable is a plain field that anyone may set.
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (state()) {
    case State::Normal:
        g->stateTint = normalColor;
        break;
    case State::Highlighted:
        g->stateTint = highlightedColor;
        break;
    case State::Pressed:
        g->stateTint = pressedColor;
        break;
    case State::Disabled:
        g->stateTint = disabledColor;
        break;
    }
}

void Selectable::OnDisable() {
    hovering_ = 0;
    // Forgets a press in progress, so the control does not come back looking pressed.
    pressed_ = false;
    // No LateUpdate runs while switched off: leave the graphic as it normally looks.
    if (Graphic* g = targetGraphic.get()) g->stateTint = normalColor;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // A count, not a flag: with the mouse and a finger both over the control, one leaving keeps it
    // highlighted.
    ++hovering_;
    pointerEntered.Invoke();
}
void Selectable::OnPointerExit(const PointerEventData&) {
    // OnDisable may have zeroed the count before a pointer's exit arrives.
    if (hovering_ > 0) --hovering_;
    pointerExited.Invoke();
}
void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

} // namespace furrow
