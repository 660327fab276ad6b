#pragma once
#include "engine/render/GpuResource.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSource.h"

#include <memory>
#include <vector>

namespace furrow {

// An image cameras and blits draw into: an RGBA colour texture and, when
// asked for, a depth texture that shaders can sample.
class RenderTexture : public GpuResource, public TextureSource {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    // Pooled images for a frame's effects; release them when done.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
    // The target draws go to; nullptr is the window's back buffer.
    static RenderTexture* active() { return active_; }
    static void SetActive(RenderTexture* rt);
    // Size of the back buffer, set by the window each frame.
    static void SetScreenSize(int width, int height);
    static int screenWidth() { return screenW_; }
    static int screenHeight() { return screenH_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    int depthBits() const { return depthBits_; }
    // The GL name of the colour texture; 0 until first drawn into.
    unsigned colorTexture() const { return color_; }
    FilterMode filterMode = FilterMode::Bilinear;
    void Bind(int unit) override;
    // The depth as a texture (sampled as a float in 0..1, red channel).
    TextureSource& depth() { return depthView_; }
    // Makes the GL objects if needed and binds the framebuffer.
    void BindTarget();

protected:
    void ReleaseGpu() override;

private:
    class DepthView : public TextureSource {
    public:
        explicit DepthView(RenderTexture& rt) : rt_(rt) {}
        void Bind(int unit) override;
        int width() const override { return rt_.width_; }
        int height() const override { return rt_.height_; }

    private:
        RenderTexture& rt_;
    };
    void Create();
    int width_, height_, depthBits_;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    DepthView depthView_{*this};
    static RenderTexture* active_;
    static int screenW_, screenH_;
    struct Pooled {
        std::shared_ptr<RenderTexture> rt;
        bool inUse;
    };
    static std::vector<Pooled>& Pool();
};

} // namespace furrow
