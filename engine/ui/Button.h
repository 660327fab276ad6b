#pragma once
#include "engine/core/Event.h"
#include "engine/core/PersistentCall.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace furrow {

// A push button. A click runs the calls wired in the scene (onClickCalls),
// then the listeners added in code, in the order they were added.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;
    std::vector<PersistentCall> onClickCalls;

    template <class V> void Fields(V& v) {
        SelectableFields(v);
        v("onClickCalls", onClickCalls);
    }
    template <class O> static void Operations(O& o) {
        o("Click", &Button::Click);
        o("Invoke", &Button::Invoke);
    }

    template <class T, class C> void AddListener(T* target, void (C::*fn)()) {
        onClick.Add(static_cast<C*>(target), fn);
    }
    template <class T, class C> void RemoveListener(T* target, void (C::*fn)()) {
        onClick.Remove(static_cast<C*>(target), fn);
    }
    // A callable owned by owner, removed with the rest by RemoveAllListeners.
    template <class T> void AddListener(const T* owner, std::function<void()> fn) {
        onClick.AddCallback(owner, std::move(fn));
    }
    // The listeners added in code; wired calls stay.
    void RemoveAllListeners() { onClick.Clear(); }

    // Runs the wired calls and the listeners, whatever the button's state.
    void Invoke();
    // What a press does: clicks only when the button is active, enabled and
    // interactable. Returns whether it clicked.
    bool Click();

    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace furrow
