/*
 * Plays one main clip and any number of overlapping one-shots through the world's AudioSystem. The
 * component holds only voice numbers: Play replaces the main one, PlayOneShot adds to a list, and
 * LateUpdate drops finished one-shots and passes on volume changes. Disabling the component stops
 * them all.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <algorithm>

namespace furrow {

AudioSystem* AudioSource::Mixer() const { return gameObject().world().TryGet<AudioSystem>(); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: " + name() + " cannot play while switched off");
        return;
    }
    // One-shots go on; only the clip starts over.
    AudioSystem& mixer = gameObject().world().Get<AudioSystem>();
    mixer.Stop(main_);
    // Cleared at once, so an empty or unknown clip does not leave the old voice number behind.
    main_ = 0;
    if (clip.empty()) return;
    if (const AudioClip* c = mixer.Clip(clip)) main_ = mixer.Start(*c, volume, loop);
}

void AudioSource::Stop() {
    AudioSystem* mixer = Mixer();
    // With no mixer in the world there is nothing to stop, so unlike Play this does not ask for
    // one.
    if (!mixer) return;
    mixer->Stop(main_);
    for (auto& [voice, _] : oneShots_)
        mixer->Stop(voice);
    main_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioSystem* mixer = Mixer();
    if (!mixer) return false;
    return mixer->Playing(main_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [&](auto& s) { return mixer->Playing(s.first); });
}

double AudioSource::time() const {
    const AudioSystem* mixer = Mixer();
    return mixer ? mixer->Position(main_) : 0;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: " + name() + " cannot play while switched off");
        return;
    }
    AudioSystem& mixer = gameObject().world().Get<AudioSystem>();
    // The scale is stored beside the voice so LateUpdate can recompute the product: volume 0.5
    // with scale 0.8 plays at 0.4.
    if (const AudioClip* c = mixer.Clip(clipName))
        oneShots_.emplace_back(mixer.Start(*c, volume * volumeScale, false), volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    AudioSystem* mixer = Mixer();
    if (!mixer) return;
    // The volume is a plain field: follow it every frame.
    mixer->SetVolume(main_, volume);
    // Finished voices go first, so the loop below only touches those still sounding.
    std::erase_if(oneShots_, [&](auto& s) { return !mixer->Playing(s.first); });
    for (auto& [voice, scale] : oneShots_)
        mixer->SetVolume(voice, volume * scale);
}

} // namespace furrow
