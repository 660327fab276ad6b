#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace furrow {

// Pixels of the framebuffer bound for reading, top row first, RGBA.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

class FrameCapture {
public:
    // The whole current read framebuffer (the window's back buffer unless
    // a render texture is active). Empty without a context.
    static FrameImage Read(int width, int height);
    static bool WritePng(const FrameImage& image, const std::string& path, std::string* error = nullptr);
};

} // namespace furrow
