#pragma once
#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace furrow {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Furrow";
    bool resizable = true;
    // The whole screen at its own size (width and height are then unused).
    bool fullscreen = false;
    // Vsync where the driver has it; the loop also never runs faster than maxFps.
    bool vsync = true;
    // 0: as fast as it goes (benchmarks).
    int maxFps = 60;
    // Tests draw into a window nobody needs to see.
    bool hidden = false;
    // An OpenGL ES 3.0 context, as phones have, instead of GL 3.3 core.
    bool gles = false;
};

// The SDL2 window with its OpenGL 3.3 core context. While it is open the
// renderer has a context to draw with; closing it releases every GPU object.
class Window {
public:
    // Returns true when the event was consumed: later callbacks do not see it.
    using EventCallback = std::function<bool(const SDL_Event&)>;
    // Drawn after the 3D frame and before the swap, with the drawable size.
    using Overlay = std::function<void(int width, int height)>;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Fails with a text when no display or no GL 3.3 context can be had.
    bool Open(const WindowOptions& options, std::string& error);
    // Closes the window; the video system stays up for the next one.
    void Close();
    // Ends SDL video once the last window is closed (at the end of the game).
    static void ShutdownVideo();
    bool isOpen() const { return window_ != nullptr; }

    // Reads pending events, feeding them to the callbacks in the order they
    // were added. Returns false once the player closed the window.
    bool PollEvents();
    // Sleeps until an event arrives (used while minimised).
    void WaitEvent(int timeoutMs);
    // Draws the overlays, takes requested screenshots, swaps and paces.
    void Present();

    int AddEventCallback(EventCallback callback);
    void RemoveEventCallback(int id);
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);
    // Replaces every overlay with this one (the UI's single canvas).
    void SetOverlay(Overlay overlay);

    // Captures the back buffer as it is now (call between drawing and Present).
    bool Screenshot(const std::string& path, std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    bool minimized() const { return minimized_; }
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    // Seconds since the previous Present, clamped for a stalled frame.
    double frameDelta() const { return delta_; }

    // The window that is open, if any: UI and input attach to it.
    static Window* Current() { return current_; }

private:
    template <class F> struct Entry {
        int id;
        F fn;
    };
    void Pace();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    int maxFps_ = 60;
    bool minimized_ = false;
    bool quit_ = false;
    int nextId_ = 1;
    double delta_ = 1.0 / 60.0;
    unsigned long long lastTick_ = 0;
    std::vector<Entry<EventCallback>> events_;
    std::vector<Entry<Overlay>> overlays_;
    static Window* current_;
};

} // namespace furrow
