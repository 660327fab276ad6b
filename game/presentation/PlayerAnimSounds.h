#pragma once
#include "engine/core/Component.h"

namespace furrow {

// Sounds for the tow gear's animation events: the hydraulics running for a
// moment or for a long pull, through the scene's sound catalogue.
class PlayerAnimSounds : public Component {
public:
    template <class O> static void Operations(O& o) {
        o("PlayTowSound", &PlayerAnimSounds::PlayTowSound);
        o("PlayLongTowSound", &PlayerAnimSounds::PlayLongTowSound);
        o("StopTowSound", &PlayerAnimSounds::StopTowSound);
    }

    void PlayTowSound() { Hydraulics(1); }
    void PlayLongTowSound() { Hydraulics(10); }
    void StopTowSound();

private:
    void Hydraulics(float seconds);
    RoutineId stop_;
};

} // namespace furrow
