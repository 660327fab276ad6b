#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace furrow {

// An on-screen wheel turned by dragging around its pivot, up to
// maximumAngle either way. Released, it turns back to the centre at
// returnSpeed degrees a second (real time). Its value, -1 (full left) to 1
// (full right), is fed to the named input axis; the object rotates with it.
class SteeringWheel : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public DragHandler {
public:
    float maximumAngle = 200;
    float returnSpeed = 400;
    std::string axisName = "Horizontal";

    template <class V> void Fields(V& v) {
        v("maximumAngle", maximumAngle);
        v("returnSpeed", returnSpeed);
        v("axisName", axisName);
    }

    float value() const { return maximumAngle > 0 ? angle_ / maximumAngle : 0; }
    // Degrees, clockwise positive.
    float angle() const { return angle_; }
    bool held() const { return held_; }

    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& e) override;

private:
    // The pointer's direction from the wheel's pivot, degrees counter-clockwise.
    float PointerAngle(Vector2 screen) const;
    void Turn(float angle);

    float angle_ = 0;
    float grabAngle_ = 0;
    bool held_ = false;
};

} // namespace furrow
