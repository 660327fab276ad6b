/*
 * Draws the overlay with a real GL context and reads single pixels back to see what was painted.
 * SetUp makes the window, context, framebuffer and overlay in that order, and TearDown releases
 * them in reverse dependency order. Draw clears to blue before the overlay paints, so blue in a
 * pixel means that nothing covered it. The framebuffer bound in SetUp is never bound again, so
 * drawing and reading both rely on it staying bound.
 */
#include "UiScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOverlay.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace furrow::testing {
namespace {

// The overlay drawing for real into an offscreen framebuffer of a hidden
// window. Skipped where no display or no GL 3.3 context can be had (the
// test scripts run it under Xvfb).
class OverlayGlTest : public UiScene {
protected:
    static constexpr int kW = 640, kH = 360;

    // A skip or a failed assertion returns from here at once, and the test body is then not run.
    // TearDown still runs, so it has to cope with any of these steps not having happened.
    void SetUp() override {
        UiScene::SetUp();
#if defined(__SANITIZE_ADDRESS__)
        // What SDL's video and D-Bus set-up and the GL driver keep for the
        // process is not ours to free.
        __lsan::ScopedDisabler driverAllocations;
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        // The attributes have to be set before the window is made, because SDL picks the window's
        // pixel format from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("overlay test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << SDL_GetError();
        // Creating the context also makes it current, which the GL calls below need.
        context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << SDL_GetError();
        // Pixels of a hidden window's own framebuffer are undefined in GL, so the picture goes
        // into a renderbuffer that can be read back reliably.
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        std::string error;
        ASSERT_TRUE(overlay.Init(window, context, error)) << error;
    }
    void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler driverAllocations;
#endif
        // The overlay and the GL objects go while the context still exists. The overlay is a
        // member and outlives this method, so its destructor would be too late for GL clean-up.
        overlay.Shutdown();
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        UiScene::TearDown();
    }
    void Draw() {
#if defined(__SANITIZE_ADDRESS__)
        // The driver builds its programs on first use.
        __lsan::ScopedDisabler driverAllocations;
#endif
        glViewport(0, 0, kW, kH);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        overlay.Draw(world, kW, kH);
        glFinish();
    }
    // GL reads with the origin at the bottom-left, like screen positions.
    std::array<int, 3> Pixel(int x, int y) {
        // Four bytes a pixel fit GL's default row alignment. The alpha is read but left out of the
        // result.
        std::array<unsigned char, 4> p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return {p[0], p[1], p[2]};
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint fbo = 0, color = 0;
    UiOverlay overlay;
};

TEST_F(OverlayGlTest, DrawsCanvasesOverTheFrame) {
    // The screen is half the reference size: half a pixel a unit.
    Element("Red", {0, 0}, {200, 100}).GetComponent<Image>()->color = Color::red();
    // At half a pixel a unit the bar is centred on x 120, and once rotated it is 10 pixels wide
    // and 150 high. (120, 240) is inside it only when turned, and (140, 180) only when not.
    GameObject& bar = Element("Bar", {-400, 0}, {300, 20});
    bar.GetComponent<RectTransform>()->SetRotation(90);
    GameObject& label = Element("Label", canvas->transform(), {400, 200}, {300, 100}, {}, false);
    auto& text = label.AddComponent<Text>();
    text.text = "ЖЖЖЖ";
    text.fontSize = 80;
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleCenter;
    Draw();

    EXPECT_EQ(Pixel(320, 180), (std::array<int, 3>{255, 0, 0})) << "the red panel in the middle";
    EXPECT_EQ(Pixel(320 + 60, 180), (std::array<int, 3>{0, 0, 255})) << "the frame beside it";
    EXPECT_EQ(Pixel(120, 180 + 60), (std::array<int, 3>{255, 255, 255})) << "the bar stands upright";
    EXPECT_EQ(Pixel(120 + 20, 180), (std::array<int, 3>{0, 0, 255}));
    int lit = 0;
    // Where strokes fall depends on the font, so this samples a row through the label's centre at
    // (520, 280) and counts bright spots. Red tells white text from the blue background, which has
    // none.
    for (int x = 460; x < 580; x += 2)
        lit += Pixel(x, 280)[0] > 128;
    EXPECT_GT(lit, 5) << "glyphs across the label's middle";
    // The fixture set 1280x720, so this size can only have come from the overlay's Draw.
    EXPECT_EQ(Canvas::screenSize(), (Vector2{kW, kH}));
}

TEST_F(OverlayGlTest, InspectorDrawsOverTheGame) {
    Element("Red", {0, 0}, {1280, 720}).GetComponent<Image>()->color = Color::red();
    Draw();
    // GL's y runs upwards, so this point is 100 pixels from the left and 100 from the top. It must
    // be red first, or the later check would prove nothing.
    EXPECT_EQ(Pixel(100, kH - 100), (std::array<int, 3>{255, 0, 0}));
    overlay.SetInspectorOpen(true);
    Draw();
    Draw(); // ImGui lays a new window out over two frames
    EXPECT_NE(Pixel(100, kH - 100), (std::array<int, 3>{255, 0, 0})) << "the inspector's window";
}

TEST_F(OverlayGlTest, F1OpensTheInspectorAndReleasesReachTheGame) {
    // Zero-filled, so the event carries no modifiers and is not a key repeat.
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.keysym.sym = SDLK_F1;
#ifdef FURROW_DEV
    EXPECT_TRUE(overlay.HandleEvent(f1)) << "the game does not see F1";
    EXPECT_TRUE(overlay.inspectorOpen());
    EXPECT_TRUE(overlay.HandleEvent(f1));
    EXPECT_FALSE(overlay.inspectorOpen());
#else
    EXPECT_FALSE(overlay.HandleEvent(f1));
    EXPECT_FALSE(overlay.inspectorOpen()) << "no inspector in release builds";
#endif
    overlay.SetInspectorOpen(true);
    Draw();
    // Even with the inspector open a release has to get through. A key, button or finger pressed
    // before it opened would otherwise stay down for the game.
    for (Uint32 type : {Uint32(SDL_KEYUP), Uint32(SDL_MOUSEBUTTONUP), Uint32(SDL_FINGERUP)}) {
        SDL_Event up{};
        up.type = type;
        EXPECT_FALSE(overlay.HandleEvent(up)) << "release " << type;
    }
}

} // namespace
} // namespace furrow::testing
