#pragma once
#include "engine/core/EnumBounds.h"

namespace furrow {

// Where text sits in its box, for world text and UI labels alike; the
// numbers are the ones scene files use.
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
constexpr EnumBounds<TextAnchor> FieldEnumBounds(TextAnchor) {
    return {TextAnchor::UpperLeft, TextAnchor::LowerRight};
}

} // namespace furrow
