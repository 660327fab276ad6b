// Writes the game's UI sprites as PNG files:
//   furrow_uigen DIR          every sprite into DIR (assets/ui)
//   furrow_uigen DIR NAME...  only those
#include "tools/uigen/SpriteRecipes.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>

using namespace furrow::uigen;

namespace {

// Clamping comes before the cast, so a gray or alpha outside 0 to 1 saturates instead of wrapping
// round. A gray of 0.72 gives 183.6 and is stored as 184.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Evaluates the recipe once per pixel into rows of RGBA bytes, top row first, and returns false
// when the PNG cannot be written.
bool Write(const SpriteRecipe& r, const std::filesystem::path& file) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(r.width) * r.height * 4);
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            Texel t = r.shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * r.width + x) * 4];
            p[0] = p[1] = p[2] = Byte(t.gray);
            p[3] = Byte(t.alpha);
        }
    }
    // The last argument is the row stride in bytes. The rows carry no padding, so it must stay
    // four times the width.
    return stbi_write_png(file.c_str(), r.width, r.height, 4, rgba.data(), r.width * 4) != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: furrow_uigen DIR [NAME...]\nsprites:";
        for (const auto& r : AllSprites())
            std::cerr << " " << r.name;
        std::cerr << "\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::vector<std::string> wanted(argv + 2, argv + argc);
    std::error_code ec;
    // The error_code overload does not throw; a directory that could not be made shows up as a
    // failed Write below.
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (const auto& r : AllSprites()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), r.name) == wanted.end()) continue;
        std::filesystem::path file = dir / (r.name + ".png");
        if (!Write(r, file)) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
        std::cout << file.filename().string() << "  " << r.width << "x" << r.height << "\n";
        ++written;
    }
    // A failed write has returned already, so getting here means names were given and none
    // matched.
    if (written == 0) {
        std::cerr << "no such sprite\n";
        return 2;
    }
    return 0;
}
