#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

// The floating movement pad of the character on foot: the stick appears
// where a drag begins on the pad, moves from there and goes when let go.
class JoystickDraw : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public DragHandler {
public:
    void Awake() override;

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }

private:
    bool OnFoot() const;
    void Show(bool shown);

    Ref<Joystick> joystick_;
    Ref<RectTransform> joystickTransform_;
    Ref<Image> joystickImage_;
    Ref<Image> backImage_;
    bool dragging_ = false;
};

} // namespace furrow
