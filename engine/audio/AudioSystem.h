#pragma once
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class World;
class AudioClip;

// The mixer and the clip catalogue of a world, made by the first sound.
// Every voice keeps its own clock, advanced by each frame's real time, so
// what is playing is known the same way with sound, with SDL's silent
// "dummy" driver, or with no device at all.
class AudioSystem : public WorldSystem {
public:
    enum class Output {
        Silent, // the dummy driver: headless runs and tests (the default)
        Device, // the speakers: the windowed game sets this before its first world
    };
    static void SetOutput(Output output);
    static Output output();
    // Scales every voice of every world, 0 (silent) to 1; the player's
    // sound settings. Voices keep their own volumes under it.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    static void ResetClassState();

    using VoiceId = std::uint64_t; // 0: no voice
    static constexpr int kChannels = 32;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool deviceOpen() const { return open_; }
    // assets/audio/NAME.wav, or NAME.ogg, loaded once. Null when there is
    // no such clip (logged once).
    const AudioClip* Clip(const std::string& name);

    VoiceId Start(const AudioClip& clip, float volume, bool loop);
    void Stop(VoiceId voice);
    bool Playing(VoiceId voice) const;
    // Seconds into the clip; 0 for a voice that ended.
    double Position(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    // What the voice is heard at: its volume under the master volume; 0
    // for a voice that ended.
    float HeardVolume(VoiceId voice) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    void LateFrame() override;

private:
    struct Voice {
        VoiceId id;
        const AudioClip* clip;
        double position;
        float volume;
        bool loop;
        int channel; // -1 without a device or a free channel
    };
    const Voice* Find(VoiceId id) const;
    void Halt(const Voice& v);
    void ApplyVolume(const Voice& v) const;

    World& world_;
    bool open_ = false;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::vector<Voice> voices_;
    std::vector<bool> channelBusy_;
    VoiceId next_ = 1;
    float appliedMaster_ = 1;
};

} // namespace furrow
