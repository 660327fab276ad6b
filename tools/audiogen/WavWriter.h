#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace furrow::audiogen {

// Mono 16-bit PCM WAV files.
class WavWriter {
public:
    // Samples in -1..1 (clipped). False with error when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const std::vector<float>& samples, int rate,
                      std::string& error);
};

} // namespace furrow::audiogen
