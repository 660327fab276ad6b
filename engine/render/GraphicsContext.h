#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furrow {

// Whether a GL context is current, and which dialect its shaders speak.
// The window attaches its context once made; without one, every render
// resource stays on the CPU side and nothing is drawn.
class GraphicsContext {
public:
    enum class Api { None, OpenGL33, OpenGLES30 };

    static void Attach(Api api);
    // Releases every GPU object (they are made again on the next attach).
    static void Detach();
    static bool active() { return api_ != Api::None; }
    static Api api() { return api_; }
    // The first lines of every shader stage for the current dialect.
    static std::string ShaderPrefix(Api api);

    // Drop the GL names of an object on Detach. Returns an id for Forget.
    static int OnDetach(std::function<void()> release);
    static void Forget(int id);

private:
    struct Hook {
        int id;
        std::function<void()> release;
    };
    static std::vector<Hook>& Hooks();
    static Api api_;
};

} // namespace furrow
