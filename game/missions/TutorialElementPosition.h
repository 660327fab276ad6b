#pragma once
#include "engine/math/Vector2.h"

namespace furrow {

// Where a tutorial element stands: anchored position in UI units and its
// rotation about the screen's normal in degrees. The position counts from
// anchor, the point of the screen (0 to 1 across and up) that the element it
// points at is anchored to, so that it stays on that element on any screen.
struct TutorialElementPosition {
    float x = 0;
    float y = 0;
    float rot = 0;
    Vector2 anchor{0.5f, 0.5f};

    template <class V> void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("rot", rot);
        v("anchor", anchor);
    }
};

} // namespace furrow
