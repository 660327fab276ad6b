#pragma once
#include "engine/core/Event.h"
#include "engine/core/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace furrow {

// A value between minValue and maxValue, set by pressing or dragging along
// the slider. The fill rectangle's anchors follow the value, as does the
// handle's. A change runs the wired calls, then onValueChanged's listeners.
class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<PersistentCall> onValueChangedCalls;
    Event<float> onValueChanged;

    template <class V> void Fields(V& v) {
        SelectableFields(v);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
        v("direction", direction);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("onValueChangedCalls", onValueChangedCalls);
    }
    template <class O> static void Operations(O& o) {
        o("SetValue", &Slider::SetValue);
        o("Value", &Slider::value);
    }

    // Clamped to the range and rounded with wholeNumbers.
    float value() const { return Constrain(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& e) override;

private:
    float Constrain(float v) const;
    void SetFromPointer(Vector2 screen);
    bool vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0;
};

} // namespace furrow
