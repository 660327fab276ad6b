/*
 * Draws a texture over a whole render target and keeps a count of draws. A blit selects the
 * target, publishes the source as a global texture, makes a material current and draws one shared
 * triangle. Without an active context, selecting a target or blitting does nothing.
 */
#include "engine/render/Graphics.h"

#include "engine/render/GraphicsContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <memory>

namespace furrow {

int Graphics::drawCalls_ = 0;

Mesh& Graphics::FullScreenTriangle() {
    static Mesh mesh = [] {
        Mesh m;
        m.name = "FullScreen";
        // Two corners lie beyond clip space so the -1 to 1 square is covered: at x = 1 the
        // interpolated u is (1 + 1) / 2 = 1.
        m.SetVertices({{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}});
        m.SetUVs({{0, 0}, {2, 0}, {0, 2}});
        m.SetTriangles({0, 1, 2});
        return m;
    }();
    return mesh;
}

void Graphics::SetRenderTarget(RenderTexture* dst) {
    if (!GraphicsContext::active()) return;
    RenderTexture::SetActive(dst);
    glDisable(GL_SCISSOR_TEST);
    if (dst)
        glViewport(0, 0, dst->width(), dst->height());
    else
        glViewport(0, 0, RenderTexture::screenWidth(), RenderTexture::screenHeight());
}

void Graphics::Blit(TextureSource& src, RenderTexture* dst, Material* material, int pass) {
    if (!GraphicsContext::active()) return;
    static std::shared_ptr<Material> copy;
    if (!copy) copy = std::make_shared<Material>("Blit");
    Material& mat = material ? *material : *copy;
    SetRenderTarget(dst);
    // A global, so the material is left as it was.
    ShaderGlobals::SetTexture("_MainTex", &src);
    if (mat.SetPass(pass)) {
        FullScreenTriangle().DrawSingle();
        ++drawCalls_;
    }
    // Puts white back so the global no longer points at src once the call returns.
    ShaderGlobals::SetTexture("_MainTex", Texture::White().get());
}

} // namespace furrow
