#pragma once

namespace furrow {

class Material;
class Mesh;
class RenderTexture;
class TextureSource;

// Drawing outside the camera loop: blits for image effects.
class Graphics {
public:
    // Draws src over the whole of dst (nullptr: the window) with the
    // material (a plain copy when null); src is bound as the global
    // _MainTex, which a material's own _MainTex overrides.
    static void Blit(TextureSource& src, RenderTexture* dst, Material* material = nullptr, int pass = 0);
    // Makes dst (nullptr: the window) the target of the next draws, over all of it.
    static void SetRenderTarget(RenderTexture* dst);
    // One triangle covering the viewport, in clip space.
    static Mesh& FullScreenTriangle();
    static int drawCalls() { return drawCalls_; }
    static void CountDraw() { ++drawCalls_; }
    static void ResetDrawCalls() { drawCalls_ = 0; }

private:
    static int drawCalls_;
};

} // namespace furrow
