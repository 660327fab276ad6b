/*
 * Holds the rounding, length and text conversions of a grid cell.
 */
#include "game/fog/Vector2i.h"

#include <cmath>

namespace furrow {

// In the default rounding mode 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
Vector2i::Vector2i(float x_, float y_)
    : x(static_cast<std::int32_t>(std::nearbyint(x_))), y(static_cast<std::int32_t>(std::nearbyint(y_))) {}

float Vector2i::magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }

std::string Vector2i::ToString() const {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

} // namespace furrow
