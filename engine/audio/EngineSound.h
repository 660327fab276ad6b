#pragma once
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <string>

namespace furrow {

class VehicleController;

// A vehicle's engine: an idle loop and a loop near the top of the rev
// range, blended by the rev counter and louder under throttle. Heard from
// the vehicle being driven (its controller on and taking the controls)
// while the engine runs; the others are quiet.
class EngineSound : public Component {
public:
    std::string idleClip = "engine";
    std::string highClip = "engine_high";
    float volume = 0.5f;

    template <class V> void Fields(V& v) {
        v("idleClip", idleClip);
        v("highClip", highClip);
        v("volume", volume);
    }
    template <class O> static void Operations(O& o) {
        o("audible", &EngineSound::audible);
        o("idleVolume", &EngineSound::idleVolume);
        o("highVolume", &EngineSound::highVolume);
    }

    bool audible() const { return idle_ != 0; }
    // The two loops' volumes this frame.
    float idleVolume() const { return idleVolume_; }
    float highVolume() const { return highVolume_; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Silence();

    Ref<VehicleController> vehicle_;
    AudioSystem::VoiceId idle_ = 0, high_ = 0;
    float idleVolume_ = 0, highVolume_ = 0;
};

} // namespace furrow
