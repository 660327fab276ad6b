#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace furrow {

// A rectangle showing a texture that another part of the engine shares by
// name (SharedTextures), such as a camera's render texture; while nothing is
// shared under the name, the colour alone.
class RawImage : public Graphic {
public:
    std::string texture;

    template <class V> void Fields(V& v) {
        v("texture", texture);
        GraphicFields(v);
    }
};

} // namespace furrow
