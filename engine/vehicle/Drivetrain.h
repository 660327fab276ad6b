#pragma once
#include "engine/math/Vector2.h"

#include <vector>

namespace furrow {

// An engine with a torque curve behind a gearbox of forward gears and a
// reverse, shifting by itself when automatic. Gear 0 is neutral.
class Drivetrain {
public:
    float maxTorque = 350; // N m at the top of the curve
    float idleRpm = 800;
    float maxRpm = 2400;
    // (rpm / maxRpm, share of maxTorque), in rising rpm; nothing past maxRpm.
    std::vector<Vector2> torqueCurve = {{0, 0.6f}, {0.6f, 1}, {1, 0.75f}};
    std::vector<float> gearRatios = {3.5f, 2.2f, 1.4f, 1};
    float reverseRatio = 3.5f;
    float finalDrive = 10;
    float efficiency = 0.9f;
    float shiftUpRpm = 2000;
    float shiftDownRpm = 1100;
    float shiftTime = 0.3f; // seconds without drive while changing gear

    // The gear selector; the game reads and sets these.
    int currentGear = 1;
    bool automaticGearbox = true;
    bool changingGear = false;
    bool reverse = false;

    float TorqueAt(float rpm) const;
    // Engine turns per wheel turn in the selected gear (0 in neutral).
    float Ratio() const;
    // Follows the driven wheels' speed and shifts when automatic.
    void Update(float wheelRpm, bool engineRunning, float dt);
    float rpm() const { return rpm_; }
    // Torque at the driven axles at full throttle; none while shifting or
    // with the engine off.
    float AxleTorque() const;

private:
    void Shift(int gear);
    float rpm_ = 0;
    bool running_ = false;
    float shiftTimer_ = 0;
    int targetGear_ = 1;
};

} // namespace furrow
