#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/vehicle/LightStates.h"

#include <vector>

namespace furrow {

// A vehicle's headlights: off, dipped and full beam, stepped by the light
// switch. They are off whenever the component is switched on.
class HeadLights : public Component {
public:
    static constexpr float kNearRange = 30, kNearIntensity = 3; // metres; light intensity
    static constexpr float kFarRange = 50, kFarIntensity = 8;   // metres; light intensity

    std::vector<Ref<Light>> lights;
    LightStates lightState = LightStates::OFF;

    template <class V> void Fields(V& v) {
        v("lights", lights);
        v("lightState", lightState);
    }
    template <class O> static void Operations(O& o) { o("ChangeLight", &HeadLights::ChangeLight); }

    // The next state, applied to every light.
    LightStates ChangeLight();

    void OnEnable() override;

private:
    void Shine(bool on, float range, float intensity);
};

} // namespace furrow
