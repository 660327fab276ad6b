#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace furrow {

// A control the player presses: tracks hover and press, and tints its
// target graphic for the normal, highlighted, pressed and disabled looks.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    // The graphic on this object unless set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The pointer (a finger) coming onto and leaving the control, for
    // controls held rather than clicked.
    Event<> pointerEntered, pointerExited;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    State state() const;
    // The target graphic when it is an image (buttons swap its sprite).
    Image* image() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    template <class V> void SelectableFields(V& v) {
        v("interactable", interactable);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
    }

private:
    int hovering_ = 0;
    bool pressed_ = false;
};

} // namespace furrow
