#pragma once
#include "engine/math/Vector2.h"

namespace furrow {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the game sees it during a frame. Positions are screen
// pixels with the origin at the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace furrow
