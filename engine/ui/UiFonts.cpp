#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <filesystem>

namespace furrow {

namespace {
// Basic Latin to Latin Extended-A, Cyrillic, general punctuation, currency signs.
const ImWchar kRanges[] = {0x0020, 0x017f, 0x0400, 0x04ff, 0x2000, 0x206f, 0x20a0, 0x20cf, 0};
} // namespace

ImFont* UiFonts::Add(ImFontAtlas& atlas, const std::string& file, float size, std::string& error) {
    // ImGui would assert on a missing file; say which one instead.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no font at " + file + " (Debian package fonts-dejavu-core)";
        return nullptr;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    ImFont* font = atlas.AddFontFromFileTTF(file.c_str(), size, &config, kRanges);
    if (!font) error = "cannot read the font " + file;
    return font;
}

} // namespace furrow
