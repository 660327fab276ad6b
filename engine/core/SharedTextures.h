#pragma once
#include <string>

namespace furrow {

// Textures that one part of the engine draws and another shows, by name: a
// camera's render texture on a UI image. Holds GL texture names only.
class SharedTextures {
public:
    static void Set(const std::string& name, unsigned texture);
    static void Remove(const std::string& name);
    // 0 when nothing is shared under that name.
    static unsigned Find(const std::string& name);
};

} // namespace furrow
