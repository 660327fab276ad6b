#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace furrow {

// A sound by name, with its length. The samples are loaded only when an
// audio device is open; the length is read from the file either way, so
// playing and stopping behave the same with and without sound.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A WAV or OGG file; null with error when it cannot be read.
    static std::unique_ptr<AudioClip> Load(const std::string& name, const std::filesystem::path& file,
                                           bool withSamples, std::string& error);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip(std::string name, double length, Mix_Chunk* chunk)
        : name_(std::move(name)), length_(length), chunk_(chunk) {}

    std::string name_;
    double length_;
    Mix_Chunk* chunk_;
};

} // namespace furrow
