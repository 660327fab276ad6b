#pragma once
#include "engine/ui/RangeControl.h"

namespace furrow {

// A value from 0 to 1 shown by a handle that fills size of the track. With
// numberOfSteps of 2 or more the value snaps to that many evenly spaced
// stops (a gear lever of three gears has three).
class Scrollbar : public RangeControl {
public:
    float size = 0.2f;
    int numberOfSteps = 0;

    template <class V> void Fields(V& v) {
        RangeFields(v);
        v("size", size);
        v("numberOfSteps", numberOfSteps);
    }
    template <class O> static void Operations(O& o) {
        o("SetValue", &Scrollbar::SetValue);
        o("Value", &Scrollbar::value);
    }

    void LateUpdate() override;

protected:
    float Constrain(float v) const override;
    // The pointer holds the handle by its middle.
    void SetFromFraction(float t) override;
};

} // namespace furrow
