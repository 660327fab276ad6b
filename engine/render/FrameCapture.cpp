/*
 * Reads the bound framebuffer back into CPU memory and saves such an image as a PNG. Read hands
 * over tightly packed, opaque, top-down RGBA. WritePng relies on that layout and takes an empty
 * pixel buffer as the sign that Read had nothing to give.
 */
#include "engine/render/FrameCapture.h"

#include "engine/render/GraphicsContext.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace furrow {

FrameImage FrameCapture::Read(int width, int height) {
    FrameImage img;
    if (!GraphicsContext::active() || width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    // Widened to size_t before multiplying, so the byte count is not computed in int.
    img.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL's rows run bottom up; images top down.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 then 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &img.rgba[y * row];
        std::uint8_t* b = &img.rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The window has no alpha to speak of: write it opaque.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

bool FrameCapture::WritePng(const FrameImage& image, const std::string& path, std::string* error) {
    if (image.rgba.empty()) {
        if (error) *error = "no image to write (no GL context)";
        return false;
    }
    // The last argument is the stride in bytes: 4 channels per pixel with no padding between rows.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace furrow
