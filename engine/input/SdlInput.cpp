/*
 * Translates SDL events into calls on Input. Open starts the subsystems and picks an
 * accelerometer, HandleEvent converts one event at a time, and Close releases the handles. One
 * static Devices holds the open controllers, the sensor and the map from SDL finger ids to small
 * game ids. Mouse and finger coordinates pass through SurfaceOf, which finds the window's size in
 * points and in pixels. Controller events are not told apart by device, so several controllers
 * drive the same keys and axes.
 */
#include "engine/input/SdlInput.h"

#include "engine/data/Log.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <set>

namespace furrow {

namespace {

struct Devices {
    // Keyed by instance id, which is what the removal event carries; the handles are owned here
    // until CloseController or Close.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    SDL_Sensor* accelerometer = nullptr;
    // SDL finger ids are arbitrary; the game sees small numbers, the lowest free first.
    std::map<SDL_FingerID, int> fingers;
    // Makes repeated Open or Close calls harmless no-ops.
    bool open = false;
};

Devices& D() {
    static Devices d;
    return d;
}

// Works on keycodes, which follow the keyboard layout, not on physical positions. Keys without a
// counterpart give nullopt and are dropped by HandleEvent.
std::optional<Key> FromKeycode(SDL_Keycode k) {
    // These three ranges rely on both SDL's codes and the Key enum being consecutive and in the
    // same order: SDLK_c is SDLK_a + 2, so it becomes Key::A + 2, which is Key::C. Reordering the
    // enum would break this silently.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape; // the phone's back button
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_INSERT:
        return Key::Insert;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return std::nullopt;
    }
}

// Buttons not listed give nullopt, and HandleEvent ignores them.
std::optional<Key> FromControllerButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::GamepadY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::GamepadBack;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::GamepadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return Key::GamepadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return Key::GamepadRightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::GamepadDPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::GamepadDPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::GamepadDPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::GamepadDPadRight;
    default:
        return std::nullopt;
    }
}

std::optional<GamepadAxis> FromControllerAxis(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

// Window size in points and drawable size in pixels, which differ on high-density displays. The 1s
// are what remains when no window is found, and they keep the scale divisions valid.
struct Surface {
    int windowW = 1, windowH = 1, drawW = 1, drawH = 1;
};

Surface SurfaceOf(Uint32 windowId) {
    Surface s;
    // A window id of 0 falls back to the window under the mouse, which may also be null.
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
    if (!w) return s;
    SDL_GetWindowSize(w, &s.windowW, &s.windowH);
    SDL_GL_GetDrawableSize(w, &s.drawW, &s.drawH);
    // With no usable drawable size, points are taken as pixels, giving a scale of 1.
    if (s.drawW <= 0 || s.drawH <= 0) {
        s.drawW = s.windowW;
        s.drawH = s.windowH;
    }
    return s;
}

// Window points, y down, to drawable pixels, y up.
Vector2 FromWindow(Uint32 windowId, int x, int y) {
    // For an 800x600 window with a 1600x1200 drawable both scales are 2, so point (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100).
    Surface s = SurfaceOf(windowId);
    float sx = static_cast<float>(s.drawW) / static_cast<float>(s.windowW > 0 ? s.windowW : 1);
    float sy = static_cast<float>(s.drawH) / static_cast<float>(s.windowH > 0 ? s.windowH : 1);
    return {static_cast<float>(x) * sx, static_cast<float>(s.drawH) - static_cast<float>(y) * sy};
}

// Finger coordinates are 0..1 across the window.
Vector2 FromFinger(Uint32 windowId, float x, float y) {
    Surface s = SurfaceOf(windowId);
    // On a 1600x1200 drawable, (0.25, 0.25) becomes (400, 900); y is flipped before scaling.
    return {x * static_cast<float>(s.drawW), (1 - y) * static_cast<float>(s.drawH)};
}

// Returns the existing number for a finger already down, which Input::TouchDown then treats as a
// move.
int FingerDown(SDL_FingerID sdlId) {
    auto& fingers = D().fingers;
    if (auto it = fingers.find(sdlId); it != fingers.end()) return it->second;
    std::set<int> used;
    for (auto& [_, id] : fingers)
        used.insert(id);
    // With 0 and 2 in use this stops at 1. Numbers never go below 0, which matters because Input
    // uses a negative id as its removal mark.
    int id = 0;
    while (used.count(id))
        ++id;
    fingers[sdlId] = id;
    return id;
}

// Nullopt for a finger with no recorded down; motion and up events for it are then skipped.
std::optional<int> FingerOf(SDL_FingerID sdlId) {
    auto& fingers = D().fingers;
    auto it = fingers.find(sdlId);
    if (it == fingers.end()) return std::nullopt;
    return it->second;
}

// Takes a device index, which is only good for opening. The instance id read from the opened
// joystick becomes the map key, since the removal event reports that id instead.
void OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    D().controllers[id] = c;
    Log::Info(std::string("input: game controller \"") + SDL_GameControllerName(c) + "\"");
}

void CloseController(SDL_JoystickID id) {
    auto& cs = D().controllers;
    if (auto it = cs.find(id); it != cs.end()) {
        SDL_GameControllerClose(it->second);
        cs.erase(it);
    }
}

} // namespace

void SdlInput::Open() {
    Devices& d = D();
    if (d.open) return;
    // Set before the subsystems start, so a failure is not retried until Close has run. Missing
    // controller or sensor support leaves the other inputs working.
    d.open = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("input: no game controller support: ") + SDL_GetError());
    // Controllers already plugged in arrive as device-added events.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            d.accelerometer = SDL_SensorOpen(i);
            // Stops at the first accelerometer that opens; one that fails leaves the pointer null
            // and the loop tries the next.
            if (d.accelerometer) break;
        }
    }
}

void SdlInput::Close() {
    Devices& d = D();
    if (!d.open) return;
    // Controllers and sensor are closed before their subsystems are shut down, because the handles
    // belong to them.
    for (auto& [_, c] : d.controllers)
        SDL_GameControllerClose(c);
    d.controllers.clear();
    if (d.accelerometer) SDL_SensorClose(d.accelerometer);
    d.accelerometer = nullptr;
    d.fingers.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    d.open = false;
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Skipping repeats also means a key still held after ReleaseAll stays up until it is
        // physically pressed again.
        if (e.key.repeat) break;
        if (auto key = FromKeycode(e.key.keysym.sym)) Input::SetKey(*key, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        // Touches come as fingers; SDL's copies of them as mouse events are ignored.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::SetMousePosition(FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // The click carries its own position, so it lands correctly even if no motion event came
        // first.
        Input::SetMousePosition(FromWindow(e.button.windowID, e.button.x, e.button.y));
        // Left is 0 and right is 1; the middle button and any extra ones all become 2.
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        Input::SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_FINGERDOWN:
        Input::TouchDown(FingerDown(e.tfinger.fingerId),
                         FromFinger(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (auto id = FingerOf(e.tfinger.fingerId))
            Input::TouchMove(*id, FromFinger(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (auto id = FingerOf(e.tfinger.fingerId)) {
            Input::TouchUp(*id, FromFinger(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
            // Frees the number for the next finger right away. Input may still be showing the old
            // touch's end, but its lookup skips ending fingers, so the two do not mix.
            D().fingers.erase(e.tfinger.fingerId);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, while in the removal event below it is an instance id.
        OpenController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's range is -32768..32767, so full negative gives slightly less than -1 and
        // SetGamepadAxis clamps it. Triggers run from 0 to 1.
        if (auto axis = FromControllerAxis(e.caxis.axis))
            Input::SetGamepadAxis(*axis, static_cast<float>(e.caxis.value) / 32767.0f);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto key = FromControllerButton(e.cbutton.button))
            Input::SetKey(*key, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_SENSORUPDATE:
        // Other sensors can send updates too, so the instance id is checked.
        if (D().accelerometer && e.sensor.which == SDL_SensorGetInstanceID(D().accelerometer)) {
            // SDL reports the reaction to gravity in m/s²; the game wants g
            // pointing the way gravity pulls.
            const float* v = e.sensor.data;
            // A reading of (0, 9.80665, 0) becomes (0, -1, 0).
            Input::SetAcceleration(Vector3{v[0], v[1], v[2]} * (-1.0f / SDL_STANDARD_GRAVITY));
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            Input::ReleaseAll();
            // Input has just canceled these touches. Forgetting the ids makes later motion or up
            // events from fingers still on the glass do nothing until a new down.
            D().fingers.clear();
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace furrow
