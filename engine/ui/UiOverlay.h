#pragma once
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace furrow {

class World;

// The UI drawn over the 3D frame with Dear ImGui: every canvas of the world
// and, in development builds, the inspector (F1). Layout and clicks do not
// need it; it only draws.
//
// The window calls Init once its GL context is current, HandleEvent for
// each SDL event (before input sees it), Draw after the 3D frame and before
// the swap, and Shutdown before the context goes.
class UiOverlay {
public:
    UiOverlay();
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    bool Init(SDL_Window* window, void* glContext, std::string& error);
    void Shutdown();
    bool ready() const;
    // True when the inspector takes the event (the game should not see it).
    bool HandleEvent(const SDL_Event& event);
    // width, height: the drawable size in pixels; also the canvases' screen.
    void Draw(World& world, int width, int height);

    void SetFontFile(std::string file);
    bool inspectorOpen() const;
    void SetInspectorOpen(bool open);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace furrow
