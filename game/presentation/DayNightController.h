#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Skybox.h"

namespace furrow {

// A looping day on the scene's sun: night, dawn, day and dusk, a quarter
// day each, switch the sky, the ambient light, the sun's intensity and the
// fog colour; the sun turns once about its up axis a day.
class DayNightController : public Component {
public:
    enum class DayPhase { Night = 0, Dawn = 1, Day = 2, Dusk = 3 };
    friend constexpr EnumBounds<DayPhase> FieldEnumBounds(DayPhase) {
        return {DayPhase::Night, DayPhase::Dusk};
    }

    float dayCycleLength = 120;
    float hoursPerDay = 24;
    float dawnTimeOffset = 3;
    Color fullLight{253 / 255.0f, 248 / 255.0f, 223 / 255.0f};
    Color fullDark{32 / 255.0f, 28 / 255.0f, 46 / 255.0f};
    Ref<Skybox> dawnDuskSkybox, daySkybox, nightSkybox;
    Color dawnDuskFog{133 / 255.0f, 124 / 255.0f, 102 / 255.0f};
    Color dayFog{180 / 255.0f, 208 / 255.0f, 209 / 255.0f};
    Color nightFog{12 / 255.0f, 15 / 255.0f, 91 / 255.0f};

    float currentCycleTime = 0;
    DayPhase currentPhase = DayPhase::Night;
    int worldTimeHour = 0;
    float dawnTime = 0, dayTime = 0, duskTime = 0, nightTime = 0, quarterDay = 0;
    float lightIntensity = 0;
    Ref<Light> lightComponent;

    Event<> DayPhaseChanged;

    template <class V> void Fields(V& v) {
        v("dayCycleLength", dayCycleLength);
        v("hoursPerDay", hoursPerDay);
        v("dawnTimeOffset", dawnTimeOffset);
        v("fullLight", fullLight);
        v("fullDark", fullDark);
        v("dawnDuskSkybox", dawnDuskSkybox);
        v("daySkybox", daySkybox);
        v("nightSkybox", nightSkybox);
        v("dawnDuskFog", dawnDuskFog);
        v("dayFog", dayFog);
        v("nightFog", nightFog);
        v("currentCycleTime", currentCycleTime);
        v("currentPhase", currentPhase);
        v("worldTimeHour", worldTimeHour);
    }

    void Initialize();

    void Start() override;
    void Update() override;

private:
    void ChangePhase();
    void SetSkybox(Skybox* skybox);
    void SetIntensity(float intensity);
    float PhaseStart() const;

    // The sun's pose when the day began, and the time it began at: its turn
    // follows the clock, also when the clock is set.
    Quaternion startRotation_;
    float startCycleTime_ = 0;
};

} // namespace furrow
