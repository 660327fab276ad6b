#pragma once
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace furrow {

// A label. Lines break at '\n' and, with wrap on, between words that do not
// fit the width. With bestFit the size is the largest from minSize to
// maxSize at which the text fits the rectangle.
class Text : public Graphic {
public:
    Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    float lineSpacing = 1;

    template <class V> void Fields(V& v) {
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("wrap", wrap);
        v("bestFit", bestFit);
        v("minSize", minSize);
        v("maxSize", maxSize);
        v("lineSpacing", lineSpacing);
        GraphicFields(v);
    }
};

} // namespace furrow
