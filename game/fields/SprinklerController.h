#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/fields/SwitchAnimation.h"
#include "game/fields/TraktorInstrument.h"

#include <string>
#include <vector>

namespace furrow {

// The sprayer's work switch: unfolds the boom, opens the spray zone once
// the boom is out and starts the spray a little later; the switch rests
// between uses.
class ParticleSystem;

class SprinklerController : public Component {
public:
    static constexpr const char* SPRINKLE_ANIM_STATE = "Active";
    static constexpr const char* kIdleSprayer = "UF1801_watering";
    static constexpr float kZoneDelay = 8;   // game seconds
    static constexpr float kSprayDelay = 10; // game seconds
    static constexpr float kButtonRest = 10; // game seconds

    std::string workState;  // switch picture while off
    std::string driveState; // and while working
    Ref<Button> sprinklerButton;
    Ref<TraktorInstrument> sprinklerInstrument;
    Ref<SwitchAnimation> sprinklerAnimator;
    Ref<Collider> triggerSprinkler; // the spray zone

    // The work switch.
    void SwitchSprinkler();
    // Unhitching switches a working sprayer off.
    void UnplugSprinkler();

    void Start() override;

    template <class V> void Fields(V& v) {
        v("workState", workState);
        v("driveState", driveState);
        v("sprinklerButton", sprinklerButton);
        v("sprinklerInstrument", sprinklerInstrument);
        v("sprinklerAnimator", sprinklerAnimator);
        v("triggerSprinkler", triggerSprinkler);
    }
    template <class O> static void Operations(O& o) {
        o("SwitchSprinkler", &SprinklerController::SwitchSprinkler);
        o("UnplugSprinkler", &SprinklerController::UnplugSprinkler);
    }

private:
    bool Active() const;
    // The switch is on screen only while this sprayer is hitched.
    void ShowSwitch();
    void ShowPicture(const std::string& sprite);
    // The particle systems of the hitched implement; without one, of the
    // idle sprayer when asked.
    std::vector<ParticleSystem*> Sprays(bool idleWithoutImplement) const;
    void StopSprays();
    Routine OpenZone();
    Routine StartSpray();
};

} // namespace furrow
