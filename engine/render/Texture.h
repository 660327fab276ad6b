#pragma once
#include "engine/core/EnumBounds.h"
#include "engine/math/Color.h"
#include "engine/render/GpuResource.h"
#include "engine/render/TextureSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

enum class TextureFormat { RGBA32, Alpha8, R8 };
enum class FilterMode { Point, Bilinear, Trilinear };
constexpr EnumBounds<FilterMode> FieldEnumBounds(FilterMode) {
    return {FilterMode::Point, FilterMode::Trilinear};
}
enum class WrapMode { Repeat, Clamp };

// A 2D image kept on the CPU and uploaded on Apply. Alpha8 samples as
// (1, 1, 1, a), R8 as (r, 0, 0, 1).
class Texture : public GpuResource, public TextureSource {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    ~Texture() override;

    // PNG (or any stb_image format) from assets/textures/NAME.png, cached.
    static std::shared_ptr<Texture> Load(const std::string& name);
    static std::shared_ptr<Texture> FromFile(const std::string& path, std::string* error = nullptr);
    static const std::shared_ptr<Texture>& White();

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // Raw rows, bottom row first, bytesPerPixel each. Shorter input fails.
    bool LoadRawTextureData(const std::uint8_t* bytes, std::size_t size);
    std::vector<std::uint8_t>& data() { return pixels_; }
    const std::vector<std::uint8_t>& data() const { return pixels_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Resize(int width, int height);
    // Marks the pixels (and mipmaps, if the texture has them) for upload
    // before the next draw.
    void Apply() { dirty_ = true; }
    // Copies a rectangle of the framebuffer bound for reading into the
    // pixels at (destX, destY); needs a context. Call Apply afterwards.
    void ReadPixels(int x, int y, int w, int h, int destX = 0, int destY = 0);

    // Binds to a texture unit, uploading first when needed.
    void Bind(int unit) override;
    unsigned glName();

protected:
    void ReleaseGpu() override;

private:
    void Upload();
    int width_, height_;
    TextureFormat format_;
    bool mipmaps_;
    std::vector<std::uint8_t> pixels_;
    unsigned tex_ = 0;
    bool dirty_ = true;
    FilterMode uploadedFilter_ = FilterMode::Bilinear;
    WrapMode uploadedWrap_ = WrapMode::Clamp;
};

} // namespace furrow
