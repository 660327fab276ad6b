/*
 * Turns the driven wheels' speed into engine speed, gear changes and axle torque. Update has to
 * run first in each step, as it stores the rpm and running state that AxleTorque reads. A gear
 * change is a timer with a target gear, and the old gear stays selected until it runs out.
 */
#include "engine/vehicle/Drivetrain.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {
constexpr float kShiftMargin = 1.1f;
} // namespace

float Drivetrain::TorqueAt(float rpm) const {
    if (maxRpm <= 0 || rpm > maxRpm || torqueCurve.empty()) return 0;
    float x = std::max(rpm, 0.0f) / maxRpm;
    if (x <= torqueCurve.front().x) return maxTorque * torqueCurve.front().y;
    for (std::size_t i = 1; i < torqueCurve.size(); ++i) {
        const Vector2 &a = torqueCurve[i - 1], &b = torqueCurve[i];
        // By default 1200 rpm gives x 0.5, five sixths of the way from share 0.6 to 1, so about
        // 327 N m.
        if (x <= b.x) return maxTorque * Mathf::Lerp(a.y, b.y, b.x > a.x ? (x - a.x) / (b.x - a.x) : 1);
    }
    return maxTorque * torqueCurve.back().y;
}

float Drivetrain::Ratio() const {
    if (reverse) return reverseRatio * finalDrive;
    int n = static_cast<int>(gearRatios.size());
    if (currentGear < 1 || currentGear > n) return 0;
    return gearRatios[static_cast<std::size_t>(currentGear - 1)] * finalDrive;
}

void Drivetrain::Update(float wheelRpm, bool engineRunning, float dt) {
    int n = static_cast<int>(gearRatios.size());
    currentGear = std::clamp(currentGear, 0, n);
    if (changingGear) {
        shiftTimer_ -= dt;
        if (shiftTimer_ <= 0) {
            changingGear = false;
            currentGear = std::clamp(targetGear_, 0, n);
        }
    }
    running_ = engineRunning;
    if (!engineRunning) {
        rpm_ = 0;
        return;
    }
    // Neutral has ratio 0 and so idles. The 5% above maxRpm lets TorqueAt see an overspeed and
    // return 0.
    rpm_ = std::clamp(std::fabs(wheelRpm) * Ratio(), idleRpm, maxRpm * 1.05f);
    if (!automaticGearbox || changingGear || reverse) return;
    // Only shift where the new gear lands well inside the shift band, so
    // that widely spaced gears do not hunt.
    auto rpmIn = [&](int gear) {
        // Wheel speed stays the same across a shift, so rpm scales with the ratios: 2000 rpm in
        // gear 1 (3.5) becomes about 1257 in gear 2 (2.2), above the 1210 an upshift needs by
        // default.
        return rpm_ * gearRatios[static_cast<std::size_t>(gear - 1)] /
               gearRatios[static_cast<std::size_t>(currentGear - 1)];
    };
    if (currentGear == 0) {
        Shift(1);
    } else if (rpm_ > shiftUpRpm && currentGear < n && rpmIn(currentGear + 1) > shiftDownRpm * kShiftMargin) {
        Shift(currentGear + 1);
    } else if (rpm_ < shiftDownRpm && currentGear > 1 && rpmIn(currentGear - 1) < shiftUpRpm / kShiftMargin) {
        Shift(currentGear - 1);
    }
}

void Drivetrain::Shift(int gear) {
    changingGear = true;
    shiftTimer_ = shiftTime;
    targetGear_ = gear;
}

float Drivetrain::AxleTorque() const {
    if (changingGear || !running_) return 0;
    return TorqueAt(rpm_) * Ratio() * efficiency;
}

} // namespace furrow
