/*
 * Runs wired calls before code listeners; pointer clicks go through Click, which checks
 * IsInteractable first.
 */
#include "engine/ui/Button.h"

namespace furrow {

void Button::Invoke() {
    InvokeAll(onClickCalls);
    onClick.Invoke();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

} // namespace furrow
