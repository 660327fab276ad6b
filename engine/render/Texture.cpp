/*
 * Keeps an image's pixels in memory and mirrors them in a GL texture that is created and filled
 * only when needed. Loading and resizing mark the memory copy dirty; glName and Bind then call
 * Upload, which sends dirty pixels and refreshes the filter and wrap settings. Because the pixels
 * stay in memory, ReleaseGpu can drop the GL texture and a later use restores it. Load shares
 * textures by name for as long as someone holds them.
 */
#include "engine/render/Texture.h"

#include "engine/core/Assets.h"
#include "engine/render/GraphicsContext.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace furrow {

// Sizes below 1 become 1, so there is at least one pixel. pixels_ is sized from the clamped
// members, so width_ and height_ must be declared before it in the class.
Texture::Texture(int width, int height, TextureFormat format, bool mipmaps)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), mipmaps_(mipmaps),
      pixels_(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0) {}

// This has to happen here: once this destructor ends, a virtual call from the base no longer
// reaches Texture's ReleaseGpu.
Texture::~Texture() { DropGpu(); }

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    // GL takes the first row as the bottom one, while image files start at the top. The setting is
    // global to stb_image, so it is set again before each load.
    stbi_set_flip_vertically_on_load(1);
    // Asking for 4 channels makes the buffer w * h * 4 bytes whatever the file holds; n only
    // receives the file's own count.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) {
        if (error) *error = path + ": " + stbi_failure_reason();
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32, true);
    tex->LoadRawTextureData(px, static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(px);
    return tex;
}

std::shared_ptr<Texture> Texture::Load(const std::string& name) {
    // Weak pointers let a texture go once its last user drops it; the next Load reads the file
    // again. A failed load leaves an empty entry, so it too is retried on the next call.
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (auto t = cache[name].lock()) return t;
    auto tex = FromFile((Assets::Root() / "textures" / (name + ".png")).string());
    if (tex) {
        tex->name = name;
        cache[name] = tex;
    }
    return tex;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(2, 2);
        std::fill(t->pixels_.begin(), t->pixels_.end(), 255);
        t->name = "white";
        return t;
    }();
    return white;
}

bool Texture::LoadRawTextureData(const std::uint8_t* bytes, std::size_t size) {
    // Short input is refused before anything is written; extra bytes at the end are ignored.
    if (size < pixels_.size()) return false;
    std::memcpy(pixels_.data(), bytes, pixels_.size());
    dirty_ = true;
    return true;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5, then 128. Clamping first keeps the
    // cast within a byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel()];
    switch (format_) {
    case TextureFormat::RGBA32:
        p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        break;
    case TextureFormat::Alpha8:
        p[0] = byte(c.a);
        break;
    case TextureFormat::R8:
        p[0] = byte(c.r);
        break;
    }
}

Color Texture::GetPixel(int x, int y) const {
    // Reads outside the image return the nearest edge pixel, while SetPixel ignores such writes.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel()];
    switch (format_) {
    case TextureFormat::RGBA32:
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    case TextureFormat::Alpha8:
        return {1, 1, 1, p[0] / 255.0f};
    case TextureFormat::R8:
        return {p[0] / 255.0f, 0, 0, 1};
    }
    return {};
}

void Texture::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // The old image is not kept: every byte is zero after a resize, even to the same size.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
    if (tex_ && GraphicsContext::active()) ReleaseGpu();
    dirty_ = true;
}

void Texture::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    if (!GraphicsContext::active()) return;
    // Trims the copy to the room right of destX and above destY: at width 64, destX 60 and w 10, 4
    // columns are read.
    w = std::min(w, width_ - destX);
    h = std::min(h, height_ - destY);
    if (w <= 0 || h <= 0) return;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads RGBA whatever the texture's own format, then the loop keeps the channels that format
    // stores. Both sides start at the bottom row, so nothing is flipped.
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const int bpp = bytesPerPixel();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const std::uint8_t* s = &rgba[(static_cast<std::size_t>(row) * w + col) * 4];
            std::uint8_t* d = &pixels_[(static_cast<std::size_t>(destY + row) * width_ + destX + col) * bpp];
            // A one-byte format keeps alpha for Alpha8 and red for R8.
            if (bpp == 4)
                std::memcpy(d, s, 4);
            else
                d[0] = format_ == TextureFormat::Alpha8 ? s[3] : s[0];
        }
}

unsigned Texture::glName() {
    // Changing filterMode or wrapMode alone also leads to Upload, but the pixels are not sent
    // again unless they are dirty.
    if (!tex_ || dirty_ || uploadedFilter_ != filterMode || uploadedWrap_ != wrapMode) Upload();
    return tex_;
}

void Texture::Bind(int unit) {
    // The unit must be selected first, because glName may upload, and that binds the texture on
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, glName());
}

void Texture::Upload() {
    if (!tex_) {
        glGenTextures(1, &tex_);
        TrackGpu();
        // A new GL name has no storage yet, so the pixels must be sent even if they have not
        // changed.
        dirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, tex_);
    if (dirty_) {
        // Rows are packed without padding. With GL's default alignment of 4, a one-byte format 5
        // pixels wide would be read as 8 bytes per row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (format_ == TextureFormat::RGBA32) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels_.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                         pixels_.data());
            // Both one-byte formats are stored in the red channel, and the swizzle makes shaders
            // see what GetPixel returns: (1, 1, 1, value) for Alpha8 and (value, 0, 0, 1) for R8.
            const GLint alpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            const GLint red[4] = {GL_RED, GL_ZERO, GL_ZERO, GL_ONE};
            const GLint* sw = format_ == TextureFormat::Alpha8 ? alpha : red;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, sw[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, sw[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, sw[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, sw[3]);
        }
        if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
        dirty_ = false;
    }
    const bool linear = filterMode != FilterMode::Point;
    GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
    // Only textures with mipmaps may use a mipmap filter, since GL treats a texture with missing
    // levels as incomplete under one. Without mipmaps, Trilinear acts as plain linear.
    if (mipmaps_)
        minFilter = filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                    : linear                            ? GL_LINEAR_MIPMAP_NEAREST
                                                        : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Remembered so that glName can tell when the settings have changed since this upload.
    uploadedFilter_ = filterMode;
    uploadedWrap_ = wrapMode;
}

void Texture::ReleaseGpu() {
    if (tex_) glDeleteTextures(1, &tex_);
    tex_ = 0;
    // Marks the memory copy as not uploaded, so the next glName creates a new texture and sends
    // the pixels again.
    dirty_ = true;
}

} // namespace furrow
