/*
 * Render targets whose GL objects are made at the first bind instead of in the constructor, so one
 * can be built and pooled before any GL call. BindTarget, Bind and the depth view each run Create
 * while the framebuffer name is 0, and ReleaseGpu sets the names back to 0, so a later bind builds
 * them again. The current target, the window size and the pool are static, shared by the whole
 * program.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/GraphicsContext.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace furrow {

RenderTexture* RenderTexture::active_ = nullptr;
int RenderTexture::screenW_ = 1280;
int RenderTexture::screenH_ = 720;

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits) {}

RenderTexture::~RenderTexture() {
    // The current target is a raw pointer, so it must not outlive the image it points at.
    if (active_ == this) active_ = nullptr;
    // Called from this destructor because, once the base destructor runs, a virtual call no longer
    // reaches this class's ReleaseGpu.
    DropGpu();
}

std::vector<RenderTexture::Pooled>& RenderTexture::Pool() {
    static std::vector<Pooled> pool;
    return pool;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    // Only an exact match of size and depth bits is reused: a free 512x512 image with 24 bits does
    // not serve a request for 512x512 with 0.
    for (auto& p : Pool())
        if (!p.inUse && p.rt->width_ == width && p.rt->height_ == height && p.rt->depthBits_ == depthBits) {
            p.inUse = true;
            return p.rt;
        }
    auto rt = std::make_shared<RenderTexture>(width, height, depthBits);
    Pool().push_back({rt, true});
    return rt;
}

// Only clears the flag: the pool keeps its reference, so the image stays ready for the next match.
// An image that is not from the pool is ignored.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    for (auto& p : Pool())
        if (p.rt == rt) p.inUse = false;
}

void RenderTexture::SetScreenSize(int width, int height) {
    screenW_ = std::max(1, width);
    screenH_ = std::max(1, height);
}

void RenderTexture::SetActive(RenderTexture* rt) {
    active_ = rt;
    // The pointer is already stored here, so active() answers correctly without a context too.
    if (!GraphicsContext::active()) return;
    if (rt)
        rt->BindTarget();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTexture::Create() {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &color_);
    TrackGpu();
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Complete without mipmaps, for whoever samples it without binding it through Bind (the UI).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // Any positive count gives a 24-bit depth texture; with 0, depth_ stays 0 and the depth view
    // binds the colour texture instead.
    if (depthBits_ > 0) {
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    }
}

void RenderTexture::BindTarget() {
    if (!fbo_) Create();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void RenderTexture::Bind(int unit) {
    if (!fbo_) Create();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, color_);
    // Set at each bind, since filterMode is a public field that may have changed since the last
    // one.
    const GLint f = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

void RenderTexture::DepthView::Bind(int unit) {
    if (!rt_.fbo_) rt_.Create();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, rt_.depth_ ? rt_.depth_ : rt_.color_);
}

void RenderTexture::ReleaseGpu() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = color_ = depth_ = 0;
}

} // namespace furrow
