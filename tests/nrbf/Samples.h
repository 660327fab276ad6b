#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nrbf_test {

// The streams written by the platform's own serialiser, shared between projects.
inline std::filesystem::path SampleDir() { return std::filesystem::path(FURROW_SHARED_DIR) / "nrbf-samples"; }

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::vector<std::string>& SampleNames() {
    static const std::vector<std::string> names = {
        "tvarney_game_data.dat",
        "tvarney_binary_arrays.dat",
        "tvarney_primitives.dat",
        "tvarney_primitive_arrays.dat",
        "tvarney_string_array.dat",
        "tvarney_empty_string.dat",
        "msbuild_ProjectStartedEventArgs.bin",
    };
    return names;
}

} // namespace nrbf_test
