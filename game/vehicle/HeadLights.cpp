/*
 * Steps a set of lights through off, near and far, with each call to ChangeLight setting the state
 * and passing its range and intensity to Shine.
 */
#include "game/vehicle/HeadLights.h"

namespace furrow {

LightStates HeadLights::ChangeLight() {
    switch (lightState) {
    case LightStates::OFF:
        lightState = LightStates::NEAR;
        Shine(true, kNearRange, kNearIntensity);
        break;
    case LightStates::NEAR:
        lightState = LightStates::FAR;
        Shine(true, kFarRange, kFarIntensity);
        break;
    default:
        lightState = LightStates::OFF;
        Shine(false, 0, 0);
        break;
    }
    return lightState;
}

void HeadLights::OnEnable() {
    // One step on from full beam, so the lights start off.
    lightState = LightStates::FAR;
    ChangeLight();
}

void HeadLights::Shine(bool on, float range, float intensity) {
    for (const Ref<Light>& light : lights) {
        if (!light) continue;
        light->SetEnabled(on);
        // Lights going off keep their last range and intensity, so the zeros passed for OFF are
        // not applied.
        if (!on) continue;
        light->range = range;
        light->intensity = intensity;
    }
}

} // namespace furrow
