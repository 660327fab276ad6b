#pragma once
#include <optional>
#include <string_view>

namespace furrow {

// Named buttons: keyboard keys, mouse buttons and gamepad buttons share one
// table so that edges work the same for all of them. Names are what scripts
// and game code spell ("W", "F9", "Space", "Mouse0", "GamepadA").
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Mouse0, Mouse1, Mouse2,
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadStart,
    GamepadLeftShoulder, GamepadRightShoulder, GamepadLeftStick, GamepadRightStick,
    GamepadDPadUp, GamepadDPadDown, GamepadDPadLeft, GamepadDPadRight,
    Count
};
// clang-format on

constexpr int kKeyCount = static_cast<int>(Key::Count);

std::string_view KeyName(Key key);
// Case-insensitive; digits are "0".."9".
std::optional<Key> KeyFromName(std::string_view name);

} // namespace furrow
