#include "game/presentation/PlayerAnimSounds.h"

#include "game/presentation/AudioManager.h"

namespace furrow {

void PlayerAnimSounds::StopTowSound() {
    if (AudioManager* audio = AudioManager::Catalogue()) audio->StopSoundClip();
}

void PlayerAnimSounds::Hydraulics(float seconds) {
    AudioManager* audio = AudioManager::Catalogue();
    if (!audio) return;
    audio->StopSoundClip();
    audio->PlaySoundClip("hydraulic", true);
    // A new sound's stop replaces the one still waiting.
    StopRoutine(stop_);
    stop_ = Invoke([this] { StopTowSound(); }, seconds);
}

} // namespace furrow
