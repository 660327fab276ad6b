/*
 * Keeps a world's clips and voices and drives SDL_mixer when a device could be opened. Start adds
 * a voice and, if possible, gives it a mixer channel; LateFrame then advances each voice's clock
 * and drops those that have run out. Whether a voice is playing is decided by that clock and not
 * by the mixer, so a voice without a channel ends at the same time. Output and master volume are
 * shared by all worlds, while clips, voices and channels belong to one.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {
AudioSystem::Output& OutputSetting() {
    static AudioSystem::Output output = AudioSystem::Output::Silent;
    return output;
}
float& MasterSetting() {
    static float master = 1;
    return master;
}
// Maps 0 to 1 onto SDL_mixer's integer scale, where the maximum is 128: 0.5 becomes 64.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

// Read only by the constructor, so a change does not reach a world whose audio is already made.
void AudioSystem::SetOutput(Output output) { OutputSetting() = output; }
AudioSystem::Output AudioSystem::output() { return OutputSetting(); }
void AudioSystem::SetMasterVolume(float volume) { MasterSetting() = std::clamp(volume, 0.0f, 1.0f); }
float AudioSystem::masterVolume() { return MasterSetting(); }
void AudioSystem::ResetClassState() { MasterSetting() = 1; }

AudioSystem::AudioSystem(World& world)
    : world_(world), channelBusy_(kChannels, false), appliedMaster_(masterVolume()) {
    // The hint has to be in place before SDL_InitSubSystem, which is where SDL picks its driver.
    if (output() == Output::Silent)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: no sound (") + Mix_GetError() + ")");
        // The destructor returns early when open_ is false, so the subsystem started above has to
        // be released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

AudioSystem::~AudioSystem() {
    if (!open_) return;
    // Stops all channels first, so that none is playing samples while the clips are freed.
    Mix_HaltChannel(-1);
    clips_.clear(); // the samples go back while the mixer is open
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const AudioClip* AudioSystem::Clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    std::filesystem::path dir = Assets::Root() / "audio";
    std::string error = "no clip \"" + name + "\" in " + dir.string();
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = dir / (name + ext);
        if (!std::filesystem::exists(file)) continue;
        clip = AudioClip::Load(name, file, open_, error);
        // The first file found decides: a .wav that fails to load does not fall back to the .ogg.
        break;
    }
    if (!clip) Log::Error("audio: " + error);
    // A failure is stored as null too, so later calls for the name return at the top without
    // searching or logging again.
    return clips_.emplace(name, std::move(clip)).first->second.get();
}

AudioSystem::VoiceId AudioSystem::Start(const AudioClip& clip, float volume, bool loop) {
    // The voice points at the clip without owning it; clips_ keeps its entries until the system is
    // destroyed.
    Voice v{next_++, &clip, 0, std::clamp(volume, 0.0f, 1.0f), loop, -1};
    if (open_ && clip.chunk()) {
        auto free = std::find(channelBusy_.begin(), channelBusy_.end(), false);
        if (free != channelBusy_.end()) {
            int ch = static_cast<int>(free - channelBusy_.begin());
            // Set before playing, because a channel keeps the volume of the voice that used it
            // last.
            Mix_Volume(ch, MixerVolume(v.volume * appliedMaster_));
            if (Mix_PlayChannel(ch, clip.chunk(), loop ? -1 : 0) == ch) {
                *free = true;
                v.channel = ch;
            }
        }
        // With every channel taken the voice still runs its course, unheard.
    }
    voices_.push_back(v);
    return v.id;
}

// The pointer is into voices_, so it holds only until a voice is added or removed.
const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioSystem::Halt(const Voice& v) {
    if (v.channel < 0) return;
    Mix_HaltChannel(v.channel);
    channelBusy_[v.channel] = false;
}

void AudioSystem::Stop(VoiceId id) {
    if (const Voice* v = Find(id)) {
        // Halt comes before the erase, which would leave v dangling and lose the channel number.
        Halt(*v);
        std::erase_if(voices_, [id](const Voice& x) { return x.id == id; });
    }
}

bool AudioSystem::Playing(VoiceId id) const { return id && Find(id); }

double AudioSystem::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0;
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    it->volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(*it);
}

float AudioSystem::HeardVolume(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return 0;
    // The mixer's own figure when the voice has a channel.
    if (v->channel >= 0) return static_cast<float>(Mix_Volume(v->channel, -1)) / MIX_MAX_VOLUME;
    return v->volume * appliedMaster_;
}

void AudioSystem::ApplyVolume(const Voice& v) const {
    if (v.channel >= 0) Mix_Volume(v.channel, MixerVolume(v.volume * appliedMaster_));
}

void AudioSystem::LateFrame() {
    // Running channels have the old master volume mixed in, so a change is pushed to every voice
    // once, here.
    if (appliedMaster_ != masterVolume()) {
        appliedMaster_ = masterVolume();
        for (const Voice& v : voices_)
            ApplyVolume(v);
    }
    double dt = world_.unscaledDeltaTime();
    for (Voice& v : voices_) {
        v.position += dt;
        // Wraps and keeps the remainder: in a 2 second loop, 1.9 plus 0.2 gives 0.1. The length
        // test avoids fmod by zero, which yields NaN.
        if (v.loop && v.clip->length() > 0) v.position = std::fmod(v.position, v.clip->length());
    }
    auto ended = [](const Voice& v) { return !v.loop && v.position >= v.clip->length(); };
    // Channels are given back before the erase, while the voices still hold their numbers.
    for (const Voice& v : voices_)
        if (ended(v) && v.channel >= 0) channelBusy_[v.channel] = false;
    std::erase_if(voices_, ended);
}

} // namespace furrow
