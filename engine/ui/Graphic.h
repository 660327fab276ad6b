#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace furrow {

// Something the UI draws, and what pointer hits land on when raycastTarget
// is set. Switching the component off hides it and lets pointers through.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Multiplies the colour when drawn: the pressed or disabled look of a
    // control, a toggle's checkmark fading out. Not scene data.
    Color stateTint = Color::white();
    Color drawColor() const { return color * stateTint; }

protected:
    template <class V> void GraphicFields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

} // namespace furrow
