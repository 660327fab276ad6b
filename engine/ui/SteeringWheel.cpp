/*
 * Turns the wheel by how far the pointer's direction from the pivot changes. A press records the
 * starting direction, each drag applies the change since the last one, and Update winds the wheel
 * back while it is not held. All turning goes through Turn, which keeps the angle, the object's
 * rotation and the input axis in step.
 */
#include "engine/ui/SteeringWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace furrow {

float SteeringWheel::PointerAngle(Vector2 screen) const {
    auto* rt = GetComponent<RectTransform>();
    Vector2 d = screen - (rt ? rt->screenPosition() : Vector2{});
    return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
}

void SteeringWheel::Turn(float angle) {
    angle_ = Mathf::Clamp(angle, -maximumAngle, maximumAngle);
    // angle_ counts clockwise and the rotation counter-clockwise, hence the sign.
    if (auto* rt = GetComponent<RectTransform>()) rt->SetRotation(-angle_);
    Input::SetVirtualAxis(axisName, value());
}

void SteeringWheel::OnDisable() {
    held_ = false;
    Turn(0);
}

void SteeringWheel::Update() {
    // Once centred, the wheel stops writing its axis, so an idle wheel does not overwrite it every
    // frame.
    if (held_ || angle_ == 0) return;
    Turn(Mathf::MoveTowards(angle_, 0, returnSpeed * Time::unscaledDeltaTime()));
}

void SteeringWheel::OnPointerDown(const PointerEventData& e) {
    held_ = true;
    grabAngle_ = PointerAngle(e.position);
}

void SteeringWheel::OnPointerUp(const PointerEventData&) { held_ = false; }

void SteeringWheel::OnDrag(const PointerEventData& e) {
    // DeltaAngle takes the short way round: from 179 to -179 degrees is a turn of 2, not -358, so
    // crossing the left side does not spin the wheel.
    float now = PointerAngle(e.position);
    // Past the wheel's limit the wheel stops but the grab point follows the finger.
    Turn(angle_ - Mathf::DeltaAngle(grabAngle_, now));
    grabAngle_ = now;
}

} // namespace furrow
