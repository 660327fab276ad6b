// Writes the game's sound clips as mono 16-bit WAV files:
//   furrow_audiogen DIR          every clip into DIR (assets/audio)
//   furrow_audiogen DIR NAME...  only those
#include "tools/audiogen/ClipRecipes.h"
#include "tools/audiogen/WavWriter.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

using namespace furrow::audiogen;

// Exits with 0 on success, 1 when a file cannot be written and 2 when the arguments name no
// directory or no known clip.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: furrow_audiogen DIR [NAME...]\nclips:";
        for (const auto& r : ClipRecipes::All())
            std::cerr << " " << r.name;
        std::cerr << "\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::vector<std::string> wanted(argv + 2, argv + argc);
    std::error_code ec;
    // Takes an error code so that it does not throw; if the directory is unusable, the first Write
    // reports it.
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (const auto& r : ClipRecipes::All()) {
        // An empty list means every clip.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), r.name) == wanted.end()) continue;
        Signal s = r.make();
        std::string error;
        if (!WavWriter::Write(dir / (r.name + ".wav"), s, Synth::kRate, error)) {
            std::cerr << error << "\n";
            // Stops at the first failure; clips already written stay in place.
            return 1;
        }
        std::cout << r.name << ".wav  " << static_cast<double>(s.size()) / Synth::kRate << " s"
                  << (r.loop ? "  loop" : "") << "\n";
        ++written;
    }
    // Reached only when names were given and none matched, since an empty list selects every
    // recipe.
    if (written == 0) {
        std::cerr << "no such clip\n";
        return 2;
    }
    return 0;
}
