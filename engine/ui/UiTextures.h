#pragma once
#include <map>
#include <string>

namespace furrow {

// Sprites for UI images: PNG files in assets/ui, named without the
// extension, uploaded once to GL textures. Needs the overlay's GL context.
class UiTextures {
public:
    UiTextures() = default;
    ~UiTextures() { Clear(); }
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    // The texture for ImGui, or null when there is no such picture (logged once).
    void* Get(const std::string& sprite);
    // Frees every texture (before the context goes).
    void Clear();

private:
    std::map<std::string, unsigned> textures_;
};

} // namespace furrow
