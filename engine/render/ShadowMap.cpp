/*
 * A depth-only render target and the matrices that go with it. Fit works on numbers alone and
 * makes no GL call, while BeginRender and Bind create the texture when it is missing. SetSize
 * belongs before Fit, because the snapping there depends on the texel count.
 */
#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

namespace furrow {

ShadowMap::~ShadowMap() { DropGpu(); }

void ShadowMap::Fit(Vector3 sunDir, Vector3 center, float radius) {
    Vector3 f = sunDir.normalized();
    // Within about 8 degrees of vertical, world up is nearly parallel to the light and gives no
    // stable rotation, so forward replaces it.
    Vector3 up = std::fabs(f.y) > 0.99f ? Vector3::forward() : Vector3::up();
    Quaternion rot = Quaternion::LookRotation(f, up);
    // Snap the centre to whole texels in light space so edges do not crawl
    // as the camera moves.
    Quaternion inv = Quaternion::Inverse(rot);
    Vector3 local = inv * center;
    // World size of one texel: a radius of 32 at 1024 texels gives 64 / 1024 = 0.0625.
    const float texel = 2 * radius / static_cast<float>(size_);
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    Vector3 snapped = rot * local;
    // The range reaches this far to both sides of the centre, so casters between the sun and the
    // sphere are kept: 282 units each way for radius 32.
    const float depthRange = radius + 250;
    Matrix4x4 view = Matrix4x4::TRS(snapped, rot, Vector3::one()).inverse();
    // The rotation looks along +Z, while GL view space looks along -Z.
    for (int c = 0; c < 4; ++c)
        view(2, c) = -view(2, c);
    viewProj_ = Matrix4x4::Ortho(-radius, radius, -radius, radius, -depthRange, depthRange) * view;
}

Matrix4x4 ShadowMap::shadowMatrix() const {
    // Takes clip space to texture space: -1 becomes 0 and 1 becomes 1 on each axis.
    Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    return bias * viewProj_;
}

void ShadowMap::Create() {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &depth_);
    TrackGpu();
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void ShadowMap::SetSize(int size) {
    if (size == size_) return;
    DropGpu();
    size_ = size;
}

void ShadowMap::BeginRender() {
    if (!fbo_) Create();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask and the scissor box, so state left by an earlier pass could
    // otherwise keep old depths in the map.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Bind(int unit) {
    if (!fbo_) Create();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
}

void ShadowMap::ReleaseGpu() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
}

} // namespace furrow
