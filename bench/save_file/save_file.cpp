// Saving and loading the free-ride profile: encode and write the file, then
// read and decode it. The write is not synced to disk; that cost belongs to
// the file system, not to the format.
#include "game/profile/SaveFileCodec.h"
#include "tests/savefile/SaveFixtures.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

using furrow::SaveFileCodec;

const std::filesystem::path& SavePath() {
    // The process id keeps two runs at the same time from writing each other's file. The path is
    // made once, so writing, reading and removing use the same one.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("furrow_bench_save_" + std::to_string(::getpid()) + ".dat");
    return path;
}

void WriteSave(const furrow::GameData& data) {
    const std::vector<std::uint8_t> bytes = SaveFileCodec::Encode(data);
    std::ofstream out(SavePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + SavePath().string());
}

void EncodeAndWrite(benchmark::State& state) {
    const furrow::GameData data = furrow::testing::FreeRideSave();
    for (auto _ : state)
        WriteSave(data);
    // The size is read before the file is removed, and outside the timed loop.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(SavePath()));
    std::filesystem::remove(SavePath());
}

void ReadAndDecode(benchmark::State& state) {
    // The file is written once before timing starts, so the loop measures reading and decoding
    // alone.
    WriteSave(furrow::testing::FreeRideSave());
    for (auto _ : state) {
        std::ifstream in(SavePath(), std::ios::binary);
        // Reads the stream byte by byte up to its end; a file that failed to open gives an empty
        // vector, which goes to Decode like the rest.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        auto data = SaveFileCodec::Decode(bytes);
        if (!data.Ok()) state.SkipWithError(data.Failure().message.c_str());
        // Keeps the compiler from dropping the decode, whose result is not used otherwise.
        benchmark::DoNotOptimize(data);
    }
    std::filesystem::remove(SavePath());
}

BENCHMARK(EncodeAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
