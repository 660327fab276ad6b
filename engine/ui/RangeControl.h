#pragma once
#include "engine/core/EnumBounds.h"
#include "engine/core/Event.h"
#include "engine/core/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace furrow {

// What sliders and scrollbars share: a value set by pressing or dragging
// along the control, and the calls and listeners told of each change (the
// wired calls first).
class RangeControl : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handleRect;
    std::vector<PersistentCall> onValueChangedCalls;
    Event<float> onValueChanged;

    float value() const { return Constrain(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }

    void OnPointerDown(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& e) override;

protected:
    template <class V> void RangeFields(V& v) {
        SelectableFields(v);
        v("value", value_);
        v("direction", direction);
        v("handleRect", handleRect);
        v("onValueChangedCalls", onValueChangedCalls);
    }
    virtual float Constrain(float v) const = 0;
    // Sets the value for a pointer at fraction t (0..1, in the control's direction) of the area.
    virtual void SetFromFraction(float t) = 0;
    // The rectangle the parts move in: the parent of the handle (or of
    // another part), or the control itself.
    virtual const RectTransform* Area() const;
    // Places a part between two fractions of its parent along the control's axis.
    void Span(RectTransform& part, float from, float to) const;

private:
    void SetFromPointer(Vector2 screen);

    float value_ = 0;
};
constexpr EnumBounds<RangeControl::Direction> FieldEnumBounds(RangeControl::Direction) {
    return {RangeControl::Direction::LeftToRight, RangeControl::Direction::TopToBottom};
}

} // namespace furrow
