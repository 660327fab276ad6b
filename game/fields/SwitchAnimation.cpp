/*
 * Stores one bool and lets Update turn it into motion, so SetBool itself moves nothing.
 */
#include "game/fields/SwitchAnimation.h"

#include "engine/core/Time.h"
#include "engine/data/Log.h"

namespace furrow {

bool SwitchAnimation::GetBool(const std::string& name) const { return name == parameter && value_; }

void SwitchAnimation::SetBool(const std::string& name, bool value) {
    if (name != parameter) {
        Log::Warning("SwitchAnimation of " + gameObject().name() + " has no parameter \"" + name + "\"");
        return;
    }
    value_ = value;
}

Transform& SwitchAnimation::Part() const { return part ? *part : transform(); }

void SwitchAnimation::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    Transform& t = Part();
    if (swingSpeed > 0) {
        const Quaternion pose = Quaternion::Euler(value_ ? onRotation : offRotation);
        // The step is scaled by frame time: 30 degrees per second over 0.1 seconds allows 3
        // degrees.
        t.SetLocalRotation(Quaternion::RotateTowards(t.localRotation(), pose, swingSpeed * dt));
    }
    // Applied after the swing, so a part with both settings gets both turns in one frame.
    if (value_ && spin.sqrMagnitude() > 0) t.Rotate(spin * dt, Space::Self);
}

} // namespace furrow
