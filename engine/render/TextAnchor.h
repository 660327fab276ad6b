#pragma once

namespace furrow {

// Where text sits in its box, for world text and UI labels alike; numbered
// as in the editor the scenes were planned with.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace furrow
