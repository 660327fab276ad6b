/*
 * Holds the current GL dialect and the list of release callbacks that GPU objects register. Detach
 * runs the callbacks while the context still counts as active, then clears the dialect.
 */
#include "engine/render/GraphicsContext.h"

#include <algorithm>

namespace furrow {

GraphicsContext::Api GraphicsContext::api_ = GraphicsContext::Api::None;

std::vector<GraphicsContext::Hook>& GraphicsContext::Hooks() {
    // Never destroyed: static meshes and textures forget their hooks at exit.
    static auto* hooks = new std::vector<Hook>;
    return *hooks;
}

void GraphicsContext::Attach(Api api) {
    // Attaching over a live context releases its objects first, even when the dialect is the same.
    if (api_ != Api::None) Detach();
    api_ = api;
}

void GraphicsContext::Detach() {
    if (api_ == Api::None) return;
    // Copy: a release may forget other hooks.
    auto hooks = Hooks();
    for (auto& h : hooks)
        h.release();
    // Cleared last, since release code may check active() before deleting names.
    api_ = Api::None;
}

std::string GraphicsContext::ShaderPrefix(Api api) {
    // GLSL wants #version ahead of any other code, so this prefix has to open the source.
    if (api == Api::OpenGLES30)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2D;\nprecision highp sampler2DShadow;\n#define GLES 1\n";
    return "#version 330 core\n";
}

int GraphicsContext::OnDetach(std::function<void()> release) {
    // Ids start at 1, leaving 0 free to mean no hook.
    static int next = 1;
    Hooks().push_back({next, std::move(release)});
    return next++;
}

void GraphicsContext::Forget(int id) {
    auto& h = Hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& k) { return k.id == id; }), h.end());
}

} // namespace furrow
