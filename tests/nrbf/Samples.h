#pragma once
#include "nrbf/Limits.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace furrow::testing {

// The streams written by the platform's own serialiser, shared between projects.
inline std::filesystem::path SampleDir() { return std::filesystem::path(FURROW_SHARED_DIR) / "nrbf-samples"; }

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Sample {
    const char* file;
    std::size_t bytesAfterEnd; // stale bytes the sample's writer left behind the stream

    // The default limits, with room for the stale end.
    nrbf::Limits Limits() const {
        nrbf::Limits limits;
        limits.maxBytesAfterEnd = bytesAfterEnd;
        return limits;
    }
};

inline const std::vector<Sample>& Samples() {
    static const std::vector<Sample> samples = {
        {"tvarney_game_data.dat", 0},
        {"tvarney_binary_arrays.dat", 58},
        {"tvarney_primitives.dat", 2669},
        {"tvarney_primitive_arrays.dat", 375},
        {"tvarney_string_array.dat", 0},
        {"tvarney_empty_string.dat", 1},
        {"msbuild_ProjectStartedEventArgs.bin", 0},
    };
    return samples;
}

} // namespace furrow::testing
