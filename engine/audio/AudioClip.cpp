/*
 * Opens a sound file for its length first and loads playable samples only on request. Load passes
 * the file to LengthOf, where a negative length means failure with the error text already set, and
 * then to SDL_mixer if samples are wanted. The resulting clip owns its chunk and frees it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace furrow {

namespace {
// Seconds of sound in a file, without decoding it all.
double LengthOf(const std::filesystem::path& file, std::string& error) {
    std::string ext = file.extension().string();
    if (ext == ".ogg") {
        int err = 0;
        stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &err, nullptr);
        if (!v) {
            error = "cannot read " + file.string() + " (vorbis error " + std::to_string(err) + ")";
            return -1;
        }
        double length = stb_vorbis_stream_length_in_seconds(v);
        stb_vorbis_close(v);
        return length;
    }
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &bytes)) {
        error = "cannot read " + file.string() + ": " + SDL_GetError();
        return -1;
    }
    SDL_FreeWAV(buffer);
    double frameBytes = static_cast<double>(wav.channels) * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    // Bytes per frame times rate gives bytes per second: 176400 bytes of 16-bit stereo at 44100 Hz
    // are 176400 / 4 / 44100 = 1 second. A zero rate or frame size yields 0 instead of a division
    // by zero.
    return wav.freq > 0 && frameBytes > 0 ? bytes / frameBytes / wav.freq : 0;
}
} // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& name, const std::filesystem::path& file,
                                           bool withSamples, std::string& error) {
    double length = LengthOf(file, error);
    if (length < 0) return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (withSamples && !(chunk = Mix_LoadWAV(file.string().c_str()))) {
        error = "cannot load " + file.string() + ": " + Mix_GetError();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<AudioClip>(new AudioClip(name, length, chunk));
}

} // namespace furrow
