/*
 * Owns the ImGui context, its SDL and OpenGL backends, and the painter, textures and inspector
 * that draw through them. Init builds these in order and undoes its steps on failure; Shutdown
 * takes them down. In between, events pass through HandleEvent to ImGui, and Draw runs one whole
 * ImGui frame, canvases first and the inspector after. A null context means not initialised, and
 * HandleEvent, Draw and Shutdown then return without doing anything.
 */
#include "engine/ui/UiOverlay.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Inspector.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTextures.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <optional>

namespace furrow {

// Kept behind a pointer so that the header needs neither ImGui nor the painter's types.
struct UiOverlay::Impl {
    std::string fontFile = UiFonts::kDefaultFile;
    ImGuiContext* context = nullptr;
    ImFont* uiFont = nullptr;
    UiTextures textures;
    std::optional<UiPainter> painter;
    Inspector inspector;
    bool inspectorOpen = false;
};

UiOverlay::UiOverlay() : impl_(std::make_unique<Impl>()) {}
UiOverlay::~UiOverlay() { Shutdown(); }

bool UiOverlay::Init(SDL_Window* window, void* glContext, std::string& error) {
    // A second Init starts afresh; without an earlier context this does nothing.
    Shutdown();
    Impl& m = *impl_;
    m.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is worth keeping between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFont* inspectorFont = UiFonts::Add(*io.Fonts, m.fontFile, UiFonts::kInspectorSize, error);
    // The first font added is ImGui's default, so the inspector gets the small one, while the
    // painter names the large one itself. It is tried only if the first loaded, which keeps the
    // first error message.
    m.uiFont = inspectorFont ? UiFonts::Add(*io.Fonts, m.fontFile, UiFonts::kUiSize, error) : nullptr;
    if (!m.uiFont || !ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        if (error.empty()) error = "the UI overlay cannot use the SDL window";
        ImGui::DestroyContext(m.context);
        m.context = nullptr;
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the UI overlay cannot use the GL context";
        // The SDL backend is already up at this point and must go before the context that holds
        // its data.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(m.context);
        m.context = nullptr;
        return false;
    }
    // The lambda refers to Impl, which stays put on the heap and owns the painter, so the
    // reference lasts as long as the painter does.
    m.painter.emplace(*m.uiFont, [&m](const std::string& sprite) { return m.textures.Get(sprite); });
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // An empty size is ignored, so the canvases keep the last usable one.
    if (w > 0 && h > 0) Canvas::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    return true;
}

void UiOverlay::Shutdown() {
    Impl& m = *impl_;
    if (!m.context) return;
    ImGui::SetCurrentContext(m.context);
    // Textures are deleted while the GL context still exists, and both backends end before the
    // ImGui context they are attached to.
    m.textures.Clear();
    m.painter.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(m.context);
    m.context = nullptr;
    m.uiFont = nullptr;
}

bool UiOverlay::ready() const { return impl_->context != nullptr; }

bool UiOverlay::HandleEvent(const SDL_Event& e) {
    Impl& m = *impl_;
    if (!m.context) return false;
    ImGui::SetCurrentContext(m.context);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int w = 0, h = 0;
        if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID)) SDL_GL_GetDrawableSize(win, &w, &h);
        if (w > 0 && h > 0) Canvas::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    }
#ifdef FURROW_DEV
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
        m.inspectorOpen = !m.inspectorOpen;
        return true;
    }
#endif
    // ImGui gets the event even with the inspector closed, so its mouse and key state is current
    // when the inspector opens.
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (!m.inspectorOpen) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void UiOverlay::Draw(World& world, int width, int height) {
    Impl& m = *impl_;
    if (!m.context || width <= 0 || height <= 0) return;
    ImGui::SetCurrentContext(m.context);
    Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    // Set before painting, so that layout uses this frame's size.
    Canvas::SetScreenSize(screen);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImVec2 density = ImGui::GetIO().DisplayFramebufferScale;
    // The background list lies beneath ImGui's windows, so the inspector covers the canvases. A
    // density of zero becomes 1 because the painter divides by it.
    m.painter->Paint(world, *ImGui::GetBackgroundDrawList(), screen,
                     {density.x > 0 ? density.x : 1, density.y > 0 ? density.y : 1});
    if (m.inspectorOpen) m.inspector.Draw(world);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiOverlay::SetFontFile(std::string file) { impl_->fontFile = std::move(file); }
bool UiOverlay::inspectorOpen() const { return impl_->inspectorOpen; }
void UiOverlay::SetInspectorOpen(bool open) { impl_->inspectorOpen = open; }

} // namespace furrow
