/*
 * Keeps an on/off flag, runs its listeners from SetIsOn only when the value really changes, and
 * shows the flag as the checkmark's alpha in LateUpdate.
 */
#include "engine/ui/Toggle.h"

namespace furrow {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the calls, so a listener that sets the same value again returns at once.
    isOn_ = on;
    InvokeAll(onValueChangedCalls);
    onValueChanged.Invoke(isOn_);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* g = graphic.get(); g && g != targetGraphic.get())
        g->stateTint = Color{1, 1, 1, isOn_ ? 1.0f : 0.0f};
}

void Toggle::OnPointerClick(const PointerEventData&) { Click(); }

} // namespace furrow
