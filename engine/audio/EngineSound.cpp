/*
 * Crossfades two looping voices by engine speed while the vehicle above is driven and running.
 * LateUpdate starts both loops on the first such frame and then only changes their volumes;
 * Silence stops them and clears the ids, so the next drive starts them afresh.
 */
#include "engine/audio/EngineSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleController.h"

#include <cmath>

namespace furrow {

void EngineSound::Start() { vehicle_ = GetComponentInParent<VehicleController>(); }

void EngineSound::LateUpdate() {
    VehicleController* v = vehicle_.get();
    if (!v || !v->isActiveAndEnabled() || !v->canControl || !v->engineRunning()) {
        Silence();
        return;
    }
    AudioSystem& mixer = gameObject().world().Get<AudioSystem>();
    if (!idle_) {
        const AudioClip* idle = mixer.Clip(idleClip);
        const AudioClip* high = mixer.Clip(highClip);
        // Both clips are needed before either loop starts, so idle_ being set means high_ is too.
        if (!idle || !high) return;
        idle_ = mixer.Start(*idle, 0, true);
        high_ = mixer.Start(*high, 0, true);
    }
    const Drivetrain& d = v->drivetrain();
    float revs = Mathf::InverseLerp(d.idleRpm, d.maxRpm, v->engineRpm());
    // With volume 0.5 this runs from 0.325 off the throttle to 0.5 at full throttle, forward or
    // reverse.
    float loud = volume * (0.65f + 0.35f * std::abs(v->input.throttle));
    idleVolume_ = loud * (1 - revs);
    highVolume_ = loud * revs;
    mixer.SetVolume(idle_, idleVolume_);
    mixer.SetVolume(high_, highVolume_);
}

void EngineSound::OnDisable() { Silence(); }

void EngineSound::Silence() {
    if (idle_ || high_)
        if (AudioSystem* mixer = gameObject().world().TryGet<AudioSystem>()) {
            mixer->Stop(idle_);
            mixer->Stop(high_);
        }
    idle_ = high_ = 0;
    idleVolume_ = highVolume_ = 0;
}

} // namespace furrow
