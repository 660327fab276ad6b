#pragma once
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace furrow {

// Plays a clip by name from the world's catalogue. Playing needs the source
// active and enabled; switching it off stops it. playOnAwake starts the
// clip each time the source comes on. One-shots play over the clip without
// replacing it, and count as playing too.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = true;

    template <class V> void Fields(V& v) {
        v("clip", clip);
        v("loop", loop);
        v("volume", volume);
        v("playOnAwake", playOnAwake);
    }
    template <class O> static void Operations(O& o) {
        o("Play", &AudioSource::Play);
        o("Stop", &AudioSource::Stop);
        o("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot));
        o("IsPlaying", &AudioSource::isPlaying);
    }

    // From the start, also when already playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip started by Play.
    double time() const;
    void PlayOneShot(const std::string& clipName) { PlayOneShot(clipName, 1); }
    void PlayOneShot(const std::string& clipName, float volumeScale);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    AudioSystem* Mixer() const;

    AudioSystem::VoiceId main_ = 0;
    std::vector<std::pair<AudioSystem::VoiceId, float>> oneShots_;
};

} // namespace furrow
