#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <set>
#include <string>
#include <vector>

namespace furrow {

// The game scene's sound player: effects, effect loops and the background
// loop by clip name from its catalogue. The catalogue is class-wide and
// outlives the scene: every game scene adds its clips, the first clip of a
// name stays.
class AudioManager : public Component {
public:
    static inline Ref<AudioManager> instance;
    // The clip names sources may play; clips are named after their files in assets/audio.
    static inline std::set<std::string> sounds;
    // The clip last looked up for source; empty for none.
    static inline std::string currentClip;

    Ref<AudioSource> source;
    std::vector<std::string> clips;
    Ref<AudioSource> sawSource;
    Ref<AudioSource> logFallSource;
    Ref<AudioSource> backgroundSound;

    template <class V> void Fields(V& v) {
        v("source", source);
        v("clips", clips);
        v("sawSource", sawSource);
        v("logFallSource", logFallSource);
        v("backgroundSound", backgroundSound);
    }
    template <class O> static void Operations(O& o) {
        o("PlaySound", &AudioManager::PlaySound);
        o("PlaySoundClip", &AudioManager::PlaySoundClip);
        o("StopSoundClip", &AudioManager::StopSoundClip);
        o("PlayBackgroundClip", &AudioManager::PlayBackgroundClip);
        o("PlaySawClip", &AudioManager::PlaySawClip);
        o("PlayLogFallClip", &AudioManager::PlayLogFallClip);
        o(
            "currentClip", +[] { return currentClip; });
    }

    // A fresh application: no manager, an empty catalogue.
    static void ResetClassState();
    // The scene's catalogue; without one, null and an error logged once.
    static AudioManager* Catalogue();

    // Once, over source; dropped while source is still playing.
    void PlaySound(const std::string& sound);
    void PlaySoundClip(const std::string& sound, bool loop);
    void StopSoundClip();
    void PlayBackgroundClip(const std::string& sound, bool loop);
    void PlaySawClip();
    void PlayLogFallClip();

    void Start() override;

private:
    // The catalogue's clip of that name, empty when there is none (logged
    // once a name).
    static std::string Lookup(const std::string& sound);
    static inline std::set<std::string> missing_;
    static inline std::set<std::string> missingSources_;
    static inline bool noCatalogueLogged_ = false;
    AudioSource* Source(const Ref<AudioSource>& ref, const char* field) const;
    void PlayOn(AudioSource& target, const std::string& clip, bool loop);
};

} // namespace furrow
