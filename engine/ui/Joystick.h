#pragma once
#include "engine/core/Component.h"
#include "engine/core/EnumBounds.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace furrow {

// An on-screen stick: the object is the knob. Dragging moves it up to
// movementRange canvas units from where it rests, along each axis, and
// feeds the offset as -1..1 to the named input axes; letting go puts it back.
class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    enum class Axes { Both, OnlyHorizontal, OnlyVertical };

    float movementRange = 100;
    Axes axesToUse = Axes::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    template <class V> void Fields(V& v) {
        v("movementRange", movementRange);
        v("axesToUse", axesToUse);
        v("horizontalAxisName", horizontalAxisName);
        v("verticalAxisName", verticalAxisName);
    }

    Vector2 value() const { return value_; }
    // Rests where it stands now: a stick that floats to the touch starts from there.
    void Recentre();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& e) override;

private:
    void Place(Vector2 offset);

    Vector2 rest_;
    Vector2 grab_;
    Vector2 value_;
};
constexpr EnumBounds<Joystick::Axes> FieldEnumBounds(Joystick::Axes) {
    return {Joystick::Axes::Both, Joystick::Axes::OnlyVertical};
}

} // namespace furrow
