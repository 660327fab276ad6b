#pragma once

namespace furrow {

// Anything a material can sample: a texture, or a render texture's colour
// or depth.
class TextureSource {
public:
    virtual ~TextureSource() = default;
    virtual void Bind(int unit) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

} // namespace furrow
