#pragma once
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string_view>
#include <vector>

namespace furrow {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// What the player is pressing, touching and tilting. The window feeds it
// from SDL events; the headless runner and tests set it by name.
//
// Edges belong to world frames: whatever is fed after frame N has started
// shows up as "down this frame" / "up this frame" during frame N+1 and no
// longer in N+2. Frames are the current world's (see InputSystem), so the
// window and the runner only feed. Held state changes at once.
//
// Screen positions are pixels with the origin at the bottom-left, y up.
class Input {
public:
    static constexpr float kGamepadDeadZone = 0.19f;

    // ---- buttons (keys, mouse buttons, gamepad buttons)
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Unknown names are false (and logged once).
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

    // ---- pointers
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static std::optional<Touch> FindTouch(int fingerId);

    // ---- analog
    // "Horizontal" and "Vertical": arrows and WASD, the left stick and the
    // on-screen controls' virtual values, summed and clamped to -1..1. Any
    // other name is a virtual axis alone (0 until something sets it).
    static float GetAxis(std::string_view name);
    static float GetGamepadAxis(GamepadAxis axis);
    // Device acceleration in g, as the phone reports it: about (0, -1, 0)
    // held upright, (0, 0, -1) lying face up.
    static Vector3 acceleration();

    // ---- feeding
    static void SetKey(Key key, bool down);
    // False for an unknown name.
    static bool SetKey(std::string_view name, bool down);
    // Down for exactly one frame, then up.
    static void Tap(Key key);
    static bool Tap(std::string_view name);
    static void SetMouseButton(int button, bool down) { SetKey(MouseKey(button), down); }
    static void SetMousePosition(Vector2 position);
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    static void SetGamepadAxis(GamepadAxis axis, float value);
    static void SetAcceleration(Vector3 g);
    // On-screen controls feed axes by name; they set 0 when released.
    static void SetVirtualAxis(std::string_view name, float value);
    // Lets go of every key, button and finger (focus lost).
    static void ReleaseAll();
    // Forgets everything, edges included (tests).
    static void ResetClassState();

private:
    friend class InputSystem;
    static void CloseFrame();
    static Key MouseKey(int button) { return static_cast<Key>(static_cast<int>(Key::Mouse0) + button); }
};

} // namespace furrow
