/*
 * Writes a 44-byte header followed by the samples as 16-bit integers. Numbers go out byte by byte,
 * lowest first, so the file is the same whatever the byte order of the machine.
 */
#include "tools/audiogen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace furrow::audiogen {

namespace {
void U32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void U16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}
} // namespace

bool WavWriter::Write(const std::filesystem::path& file, const std::vector<float>& samples, int rate,
                      std::string& error) {
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    U32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    U32(out, 16);
    U16(out, 1); // PCM
    U16(out, 1); // mono
    U32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, at two bytes a sample; then bytes per frame and bits per sample.
    U32(out, static_cast<std::uint32_t>(rate) * 2);
    U16(out, 2);
    U16(out, 16);
    out.write("data", 4);
    U32(out, dataBytes);
    for (float s : samples) {
        // Clamped before scaling, as a louder sample would not fit in 16 bits. 1 becomes 32767 and
        // -1 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        U16(out, static_cast<std::uint16_t>(v));
    }
    // A failed write leaves the stream in a failed state, so errors met along the way show up
    // here.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace furrow::audiogen
