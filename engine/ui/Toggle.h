#pragma once
#include "engine/core/Event.h"
#include "engine/core/PersistentCall.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace furrow {

// An on/off switch; a click flips it. The checkmark graphic shows while on.
// A change runs the wired calls, then onValueChanged's listeners.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    std::vector<PersistentCall> onValueChangedCalls;
    Event<bool> onValueChanged;

    template <class V> void Fields(V& v) {
        SelectableFields(v);
        v("isOn", isOn_);
        v("graphic", graphic);
        v("onValueChangedCalls", onValueChangedCalls);
    }
    template <class O> static void Operations(O& o) {
        o("SetIsOn", &Toggle::SetIsOn);
        o("IsOn", &Toggle::isOn);
        o("Click", &Toggle::Click);
    }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    // Flips it when active, enabled and interactable; returns whether it did.
    bool Click();

    void LateUpdate() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    bool isOn_ = true;
};

} // namespace furrow
