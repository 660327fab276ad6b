/*
 * Runs a clock from 0 to dayCycleLength and sets the scene's light and colours from it. Start
 * finds the light, sets the phase bounds and notes the starting pose. Each Update lets ChangePhase
 * take at most one step, blends light and fog by the time passed in the phase, then moves the
 * clock on and from the new time turns the object and tints the sky. Listeners such as NightLights
 * read currentPhase, so it is set before DayPhaseChanged fires.
 */
#include "game/presentation/DayNightController.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace furrow {

void DayNightController::Initialize() {
    quarterDay = dayCycleLength / 4;
    dawnTime = 0;
    dayTime = quarterDay;
    duskTime = 2 * quarterDay;
    nightTime = 3 * quarterDay;
    // The level the day phase returns to; called while the light is dimmed, this would take the
    // dimmed value as full.
    if (Light* light = lightComponent.get()) lightIntensity = light->intensity;
}

void DayNightController::Start() {
    lightComponent = GetComponent<Light>();
    Initialize();
    currentCycleTime = dayCycleLength / 3;
    startRotation_ = transform().localRotation();
    startCycleTime_ = currentCycleTime;
}

void DayNightController::SetSkybox(Skybox* skybox) {
    if (skybox) RenderSettings::Current().skybox = skybox->material();
}

void DayNightController::SetIntensity(float intensity) {
    if (Light* light = lightComponent.get()) light->intensity = intensity;
}

float DayNightController::PhaseStart() const {
    switch (currentPhase) {
    case DayPhase::Night:
        return nightTime;
    case DayPhase::Dawn:
        return dawnTime;
    case DayPhase::Day:
        return dayTime;
    case DayPhase::Dusk:
        return duskTime;
    }
    return 0;
}

void DayNightController::ChangePhase() {
    const float t = currentCycleTime;
    Environment& env = RenderSettings::Current();
    Light* light = lightComponent.get();
    // Each step needs the phase before it, so a change fires once. At length 120 the bounds are
    // dawn 0, day 30, dusk 60, night 90.
    if (t > nightTime && currentPhase == DayPhase::Dusk) {
        currentPhase = DayPhase::Night;
        SetSkybox(nightSkybox.get());
        env.ambientLight = fullDark;
        if (light) light->SetEnabled(true);
        SetIntensity(0.1f);
    } else if (t > duskTime && currentPhase == DayPhase::Day) {
        currentPhase = DayPhase::Dusk;
        SetSkybox(dawnDuskSkybox.get());
    } else if (t > dayTime && currentPhase == DayPhase::Dawn) {
        currentPhase = DayPhase::Day;
        SetSkybox(daySkybox.get());
        env.ambientLight = fullLight;
        SetIntensity(lightIntensity);
    } else if (t > dawnTime && t < dayTime && currentPhase == DayPhase::Night) {
        // Night ends when the clock wraps to 0; without the upper bound, t = 95 would already pass
        // as dawn.
        currentPhase = DayPhase::Dawn;
        SetSkybox(dawnDuskSkybox.get());
        if (light) light->SetEnabled(true);
    } else {
        return;
    }
    DayPhaseChanged.Invoke();
}

void DayNightController::Update() {
    ChangePhase();
    if (dayCycleLength <= 0) return;
    Environment& env = RenderSettings::Current();

    // Hours run 1 to 24 by default: at length 120, time 45 gives 9 + 3 + 1 = 13, and 105 wraps to
    // 1.
    worldTimeHour =
        static_cast<int>(std::fmod(
            std::floor(currentCycleTime / dayCycleLength * hoursPerDay) + dawnTimeOffset, hoursPerDay)) +
        1;

    if (currentPhase == DayPhase::Dawn || currentPhase == DayPhase::Dusk) {
        const bool dawn = currentPhase == DayPhase::Dawn;
        float s = (currentCycleTime - (dawn ? dawnTime : duskTime)) / quarterDay;
        env.ambientLight = dawn ? Color::Lerp(fullDark, fullLight, s) : Color::Lerp(fullLight, fullDark, s);
        // The 0.1 floor is the night level, so dusk meets night without a jump.
        SetIntensity(std::max(0.1f, lightIntensity * (dawn ? s : 1 - s)));
    }

    float s = (currentCycleTime - PhaseStart()) / quarterDay;
    switch (currentPhase) {
    case DayPhase::Night:
        env.fogColor = Color::Lerp(nightFog, dawnDuskFog, s);
        break;
    case DayPhase::Dawn:
        env.fogColor = Color::Lerp(dawnDuskFog, dayFog, s);
        break;
    case DayPhase::Day:
        env.fogColor = Color::Lerp(dayFog, dawnDuskFog, s);
        break;
    case DayPhase::Dusk:
        env.fogColor = Color::Lerp(dawnDuskFog, nightFog, s);
        break;
    }

    currentCycleTime = std::fmod(currentCycleTime + gameObject().world().deltaTime(), dayCycleLength);
    // Once round the up axis a day: as far as the clock has gone since the start.
    float turned = (currentCycleTime - startCycleTime_) / dayCycleLength * 360;
    // Built from the start pose, so no rounding error adds up. With length 120 and start 40, the
    // wrap takes turned from 240 to -120, the same pose.
    transform().SetLocalRotation(startRotation_ * Quaternion::Euler(0, turned, 0));

    float r = currentCycleTime / dayCycleLength;
    float v = -1;
    // Rises from 0.3 to 0.6, then past half falls from 0.4 to 0.1; at exactly 0.5 v stays -1 and
    // the tint is kept.
    if (r < 0.5f) v = std::clamp(r, 0.2f, 0.5f) + 0.1f;
    if (r > 0.5f) v = 1 - (std::clamp(r, 0.5f, 0.8f) + 0.1f);
    if (v >= 0 && env.skybox) env.skybox->SetColor("_Tint", Color(v, v, v));
}

} // namespace furrow
