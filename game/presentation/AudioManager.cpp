/*
 * Plays sounds by clip name on the sources set for the scene. Start adds the scene's clips to the
 * class-wide set, Lookup checks names against it, and Source checks that the wanted source is set.
 * A missing name or source is logged once and remembered until ResetClassState.
 */
#include "game/presentation/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Log.h"

namespace furrow {

void AudioManager::ResetClassState() {
    instance.reset();
    sounds.clear();
    currentClip.clear();
    missing_.clear();
    missingSources_.clear();
    noCatalogueLogged_ = false;
}

AudioManager* AudioManager::Catalogue() {
    if (AudioManager* m = instance.get()) return m;
    if (!noCatalogueLogged_) Log::Error("AudioManager: the scene has no sound catalogue, nothing is heard");
    noCatalogueLogged_ = true;
    return nullptr;
}

void AudioManager::Start() {
    instance = this;
    // Lets Catalogue report again if this manager goes and a later scene has none.
    noCatalogueLogged_ = false;
    for (const std::string& clip : clips)
        if (!clip.empty()) sounds.insert(clip);
}

std::string AudioManager::Lookup(const std::string& sound) {
    if (sounds.contains(sound)) return sound;
    // The insert succeeds only the first time a name is missed, which keeps a sound asked for
    // repeatedly from flooding the log.
    if (missing_.insert(sound).second) Log::Error("AudioManager: no clip \"" + sound + "\" in the catalogue");
    return {};
}

AudioSource* AudioManager::Source(const Ref<AudioSource>& ref, const char* field) const {
    // Said once: the sound players ask for their source many times a second.
    const std::string what = name() + " has no " + field;
    // The key joins object name and field, so two empty sources on one object are reported
    // separately.
    if (!ref && missingSources_.insert(what).second) Log::Error("AudioManager: " + what);
    return ref.get();
}

void AudioManager::PlayOn(AudioSource& target, const std::string& clip, bool loop) {
    target.loop = loop;
    target.clip = clip;
    target.Play();
}

void AudioManager::PlaySound(const std::string& sound) {
    AudioSource* s = Source(source, "source");
    // Leaving before the lookup keeps currentClip on the sound still playing when a new one is
    // dropped.
    if (!s || s->isPlaying()) return;
    s->volume = 1;
    currentClip = Lookup(sound);
    if (!currentClip.empty()) s->PlayOneShot(currentClip);
}

// Unlike PlaySound, this does not wait for source to fall silent: the new clip replaces the one
// set before. An unknown name is passed on as an empty clip.
void AudioManager::PlaySoundClip(const std::string& sound, bool loop) {
    AudioSource* s = Source(source, "source");
    if (!s) return;
    currentClip = Lookup(sound);
    PlayOn(*s, currentClip, loop);
}

void AudioManager::StopSoundClip() {
    if (AudioSource* s = Source(source, "source")) {
        // Clears what a looping PlaySoundClip set, so the flag does not carry over to later use of
        // source.
        s->loop = false;
        s->Stop();
    }
}

void AudioManager::PlayBackgroundClip(const std::string& sound, bool loop) {
    // currentClip is left alone, since it tells about source and not about the background.
    if (AudioSource* s = Source(backgroundSound, "backgroundSound")) PlayOn(*s, Lookup(sound), loop);
}

void AudioManager::PlaySawClip() {
    // No name is looked up: the source plays the clip it already holds.
    if (AudioSource* s = Source(sawSource, "sawSource")) s->Play();
}

void AudioManager::PlayLogFallClip() {
    if (AudioSource* s = Source(logFallSource, "logFallSource")) s->Play();
}

} // namespace furrow
