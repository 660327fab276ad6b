#pragma once
#include "engine/ui/RangeControl.h"

namespace furrow {

// A value between minValue and maxValue. The fill rectangle grows from the
// start to the value; the handle sits at the value.
class Slider : public RangeControl {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;

    template <class V> void Fields(V& v) {
        RangeFields(v);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("fillRect", fillRect);
    }
    template <class O> static void Operations(O& o) {
        o("SetValue", &Slider::SetValue);
        o("Value", &Slider::value);
    }

    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void LateUpdate() override;

protected:
    // Clamped to the range and rounded with wholeNumbers.
    float Constrain(float v) const override;
    void SetFromFraction(float t) override { SetNormalizedValue(t); }
    const RectTransform* Area() const override;
};

} // namespace furrow
