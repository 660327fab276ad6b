/*
 * Loads sprites on first use and keeps their GL texture names in a map until Clear. A failed load
 * is stored as 0, so a missing file is neither read nor logged again before then.
 */
#include "engine/ui/UiTextures.h"

#include "engine/core/Assets.h"
#include "engine/data/Log.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstdint>

namespace furrow {

void* UiTextures::Get(const std::string& sprite) {
    auto it = textures_.find(sprite);
    if (it == textures_.end()) {
        GLuint id = 0;
        std::string path = (Assets::Root() / "ui" / (sprite + ".png")).string();
        int w = 0, h = 0, n = 0;
        // The 4 asks for RGBA whatever the file holds, to match the upload below.
        if (unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4)) {
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            // No mipmaps are uploaded, and the default minifying filter would need them.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Rows come tightly packed; an alignment of 8 left by other code would misread 3
            // pixels, 12 bytes, as 16.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            stbi_image_free(pixels);
        } else {
            Log::Warning("ui: no sprite \"" + sprite + "\" (" + path + ")");
        }
        it = textures_.emplace(sprite, id).first;
    }
    return it->second ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(it->second)) : nullptr;
}

void UiTextures::Clear() {
    for (auto& [_, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    textures_.clear();
}

} // namespace furrow
