#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace furrow {

// A rectangle filled with a sprite (a picture from assets/ui, by name,
// tinted by the colour) or, without one, with the colour alone. Panels are
// images too.
class Image : public Graphic {
public:
    std::string sprite;

    template <class V> void Fields(V& v) {
        v("sprite", sprite);
        GraphicFields(v);
    }
};

} // namespace furrow
