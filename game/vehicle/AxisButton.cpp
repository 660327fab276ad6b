/*
 * Writes a button's value to its input axis on press and settles the axis again on release.
 * Pointer up and disabling both end in Release, which does nothing unless the button is held.
 */
#include "game/vehicle/AxisButton.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace furrow {

void AxisButton::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable() || held_) return;
    held_ = true;
    holding_.push_back(this);
    Input::SetVirtualAxis(axisName, value);
}

void AxisButton::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    Release();
}

void AxisButton::OnDisable() {
    Selectable::OnDisable();
    // A pedal that goes away under the finger must not leave the axis held.
    Release();
}

void AxisButton::Release() {
    if (!held_) return;
    held_ = false;
    // Dead references go too, because the search below dereferences every entry. If 1 is held and
    // -1 pressed later, releasing -1 restores 1.
    std::erase_if(holding_, [this](const Ref<AxisButton>& b) { return !b || b.get() == this; });
    auto other = std::find_if(holding_.rbegin(), holding_.rend(),
                              [this](const Ref<AxisButton>& b) { return b->axisName == axisName; });
    Input::SetVirtualAxis(axisName, other != holding_.rend() ? (*other)->value : 0.0f);
}

} // namespace furrow
