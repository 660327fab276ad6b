/*
 * Ties an SDL window and its GL context to the renderer. Open makes the context current, attaches
 * the graphics layer and publishes the drawable size; Close detaches before destroying anything.
 * In between, a loop alternates PollEvents, which updates the quit, minimised and size state and
 * feeds the callbacks, with Present, which draws overlays, serves a pending screenshot, swaps and
 * paces. Pacing also measures the frame delta that the caller steps its world by.
 */
#include "app/window/Window.h"

#include "engine/data/Log.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/Screenshot.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace furrow {

Window* Window::current_ = nullptr;

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string& error) {
    if (window_) return true;
    // SDL counts subsystem references. Starting video only when it is down keeps that count at
    // one, so a single ShutdownVideo ends it however many windows were opened.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string(options.gles ? "cannot make an OpenGL ES 3.0 context: "
                                         : "cannot make an OpenGL 3.3 core context: ") +
                SDL_GetError();
        // With window_ left set, isOpen would be true and the next Open would return success
        // without a context.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    maxFps_ = options.maxFps;
    GraphicsContext::Attach(options.gles ? GraphicsContext::Api::OpenGLES30 : GraphicsContext::Api::OpenGL33);
    // Pixels, not window units: on a display scaled by two, a 1280 x 720 window draws at 2560 x
    // 1440.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    RenderTexture::SetScreenSize(width_, height_);
    quit_ = minimized_ = false;
    // Starts the clock here so that the first Present does not count the time spent opening.
    lastTick_ = SDL_GetPerformanceCounter();
    current_ = this;
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("GL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              renderer);
    // Drawn by the CPU: the default graphics quality spares it.
    QualitySettings::SetSoftwareRenderer(renderer.find("llvmpipe") != std::string::npos ||
                                         renderer.find("softpipe") != std::string::npos ||
                                         renderer.find("SwiftShader") != std::string::npos);
    return true;
}

void Window::Close() {
    if (!window_) return;
    // GL objects can only be deleted through a living context, so the detach comes first.
    GraphicsContext::Detach();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    context_ = nullptr;
    // A window opened after this one has taken over current_ and keeps it.
    if (current_ == this) current_ = nullptr;
}

void Window::ShutdownVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                // The time spent minimised is not game time.
                if (minimized_) lastTick_ = SDL_GetPerformanceCounter();
                minimized_ = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The event carries window units, so the pixel size is asked for again.
                SDL_GL_GetDrawableSize(window_, &width_, &height_);
                RenderTexture::SetScreenSize(width_, height_);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                quit_ = true;
                break;
            }
        }
        // A callback may remove callbacks: walk a copy.
        auto list = events_;
        // A callback removed during this walk still gets the current event; one added during it
        // starts with the next. The window's own state is already updated, so consuming an event
        // cannot hide a quit or a resize.
        for (auto& cb : list)
            if (cb.fn(e)) break;
    }
    return !quit_;
}

// Given no event to fill, SDL leaves the arrival in the queue for PollEvents to read.
void Window::WaitEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

void Window::Present() {
    if (!window_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    auto list = overlays_;
    for (auto& o : list)
        o.fn(width_, height_);
    // An overlay may have left its own framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::string error;
    // Taken before the swap, after which the back buffer's contents are undefined. A failed
    // capture is logged and the frame goes on.
    if (Screenshot::pending() && !Screenshot::TakeRequested(&error)) Log::Error("screenshot: " + error);
    SDL_GL_SwapWindow(window_);
    Pace();
}

void Window::Pace() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    // Sleep off what is left of the frame: some drivers (Xvfb, many
    // laptops) accept vsync and then do not wait.
    if (maxFps_ > 0) {
        const double frame = 1.0 / maxFps_;
        double spent = static_cast<double>(now - lastTick_) / freq;
        if (spent < frame) {
            // SDL_Delay takes whole milliseconds: at 60 fps with 10 ms spent, 6.67 ms are left and
            // it is asked for 6. The clock is then read again so that the delta includes the
            // sleep.
            SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    // A two-second stall counts as 0.25 s. The rest is dropped, not carried over, because
    // lastTick_ moves to the real time.
    delta_ = std::clamp(static_cast<double>(now - lastTick_) / freq, 1e-4, 0.25);
    lastTick_ = now;
}

// Overlays draw their ids from the same counter, so no id is shared between the two lists.
int Window::AddEventCallback(EventCallback callback) {
    events_.push_back({nextId_, std::move(callback)});
    return nextId_++;
}

void Window::RemoveEventCallback(int id) {
    std::erase_if(events_, [id](const auto& e) { return e.id == id; });
}

int Window::AddOverlay(Overlay overlay) {
    overlays_.push_back({nextId_, std::move(overlay)});
    return nextId_++;
}

void Window::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& e) { return e.id == id; });
}

// An empty overlay just clears the list. Ids handed out earlier then match nothing, and removing
// them does nothing.
void Window::SetOverlay(Overlay overlay) {
    overlays_.clear();
    if (overlay) AddOverlay(std::move(overlay));
}

bool Window::Screenshot(const std::string& path, std::string* error) {
    if (!window_) {
        if (error) *error = "no window";
        return false;
    }
    return furrow::Screenshot::Capture(path, error);
}

} // namespace furrow
