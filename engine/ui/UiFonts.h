#pragma once
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace furrow {

// The game's one typeface, DejaVu Sans from Debian's fonts-dejavu-core, with
// Latin, Cyrillic and general punctuation (the typographic apostrophe U+2019).
class UiFonts {
public:
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Rasterised large: labels are drawn scaled down from this size.
    static constexpr float kUiSize = 48;
    static constexpr float kInspectorSize = 15;

    // Adds the font at a pixel size to the atlas; null (with error) when the
    // file cannot be read.
    static ImFont* Add(ImFontAtlas& atlas, const std::string& file, float size, std::string& error);
};

} // namespace furrow
