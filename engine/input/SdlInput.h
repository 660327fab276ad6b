#pragma once

union SDL_Event;

namespace furrow {

// Feeds Input from SDL: keyboard, mouse, touch fingers, game controllers
// and the accelerometer. Mouse and finger positions are turned into
// drawable pixels with the origin at the bottom-left.
class SdlInput {
public:
    // Starts the controller and sensor subsystems and opens the
    // accelerometer if the device has one. Call after the window exists.
    static void Open();
    static void Close();
    // Never consumes the event.
    static bool HandleEvent(const SDL_Event& event);
};

} // namespace furrow
