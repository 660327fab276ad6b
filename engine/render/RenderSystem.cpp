/*
 * Keeps the lists of enabled render objects and draws each camera once its turn comes in the late
 * frame. Frame-wide shader values are set first; then, for each camera, its matrices and lights
 * are set, draw items are collected, the sun's shadow map is refreshed if due, and the items are
 * culled, sorted and drawn, with the sky between opaque and transparent ones. Shader globals, GL
 * state and the draw list are shared by all these steps, so their order matters and each camera
 * must set what the previous one may have left different.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/SharedTextures.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace furrow {

namespace {
// Adding twice is harmless, and registration order is kept. That order decides which settings are
// in force and which directional light is the sun.
template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T> void Erase(std::vector<T*>& list, T& item) { std::erase(list, &item); }

Vector4 Rgb(Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }

// Copies a rectangle of colour between targets (nullptr: the window).
void CopyPixels(RenderTexture* from, int fx, int fy, RenderTexture* to, int tx, int ty, int w, int h) {
    // Binds the texture's target and asks GL for the name now bound, since the blit needs raw
    // framebuffer names for its read and draw sides.
    auto fbo = [](RenderTexture* rt) {
        if (rt) rt->BindTarget();
        GLint name = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
        return static_cast<GLuint>(name);
    };
    const GLuint read = from ? fbo(from) : 0, draw = to ? fbo(to) : 0;
    // The scissor rectangle would clip the blit, so it is switched off and stays off; RenderCamera
    // enables it again after its first copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    glBlitFramebuffer(fx, fy, fx + w, fy + h, tx, ty, tx + w, ty + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, draw);
    RenderTexture::SetActive(to);
}

float MaxScale(const Matrix4x4& m) {
    // The first three columns of the matrix are the scaled axes, so their lengths are the scales:
    // an object scaled by (1, 2, 3) gives 3.
    auto len = [&](int c) { return Vector3(m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]).magnitude(); };
    return std::max(len(0), std::max(len(1), len(2)));
}
} // namespace

RenderSystem::RenderSystem(World& world)
    : world_(world), shadows_(std::make_unique<ShadowMap>()), batcher_(std::make_unique<InstanceBatcher>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Add(Renderer& r) { AddOnce(renderers_, r); }
void RenderSystem::Remove(Renderer& r) { Erase(renderers_, r); }
void RenderSystem::Add(Camera& c) { AddOnce(cameras_, c); }
void RenderSystem::Remove(Camera& c) { Erase(cameras_, c); }
void RenderSystem::Add(Light& l) { AddOnce(lights_, l); }
void RenderSystem::Remove(Light& l) { Erase(lights_, l); }
void RenderSystem::Add(RenderSettings& s) { AddOnce(settings_, s); }
void RenderSystem::Remove(RenderSettings& s) { Erase(settings_, s); }

std::vector<Camera*> RenderSystem::cameras() const {
    std::vector<Camera*> out = cameras_;
    // The sort works on a copy, and a stable one keeps cameras of equal depth in registration
    // order. Lower depths draw first and so end up underneath.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Environment& RenderSystem::environment() {
    // The reference is writable: without a settings component, changes go to defaults_ and last as
    // long as this system does.
    return settings_.empty() ? defaults_ : settings_.front()->settings;
}

Light* RenderSystem::sun() const {
    for (Light* l : lights_)
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

int RenderSystem::drawCalls() const { return frameDraws_ + batcher_->drawCalls() + Graphics::drawCalls(); }
int RenderSystem::batchedObjects() const { return batcher_->instances(); }

void RenderSystem::LateFrame() {
    // Leaving before the resets keeps the counters of the last frame that was drawn.
    if (!GraphicsContext::active() || !drawing_) return;
    batcher_->ResetCounters();
    Graphics::ResetDrawCalls();
    frameDraws_ = 0;
    SetFrameGlobals();
    for (Camera* cam : cameras())
        if (cam->TakeTurn()) RenderCamera(*cam);
    RenderTexture::SetActive(nullptr);
}

void RenderSystem::SetFrameGlobals() {
    Environment& env = environment();
    ShaderGlobals::SetTexture("_MainTex", Texture::White().get());
    ShaderGlobals::SetVector("u_Time", {static_cast<float>(world_.time()),
                                        static_cast<float>(world_.unscaledTime()), world_.deltaTime(), 0});
    ShaderGlobals::SetVector("u_FogColor", Rgb(env.fogColor));
    ShaderGlobals::SetVector("u_SkyTop", Rgb(env.skyTop));
    ShaderGlobals::SetVector("u_SkyHorizon", Rgb(env.skyHorizon));
    ShaderGlobals::SetVector("u_SkyGround", Rgb(env.skyGround));
    Light* s = sun();
    // Without a sun the direction is straight down, which keeps the vector at unit length;
    // SetLightGlobals makes the sun's colour black in that case.
    ShaderGlobals::SetVector("u_SunDir",
                             s ? Vector4(s->transform().forward().normalized(), 0) : Vector4{0, -1, 0, 0});
}

void RenderSystem::SetLightGlobals(const Camera& camera) {
    // A flat-lit camera sees every colour about as bright as at midday, by day or by night.
    Light* s = sun();
    const bool flat = camera.flatLight;
    ShaderGlobals::SetVector("u_Ambient",
                             flat ? Vector4{1.3f, 1.3f, 1.3f, 1} : Rgb(environment().ambientLight));
    ShaderGlobals::SetVector("u_SunColor", s && !flat ? Rgb(s->color, s->intensity) : Vector4{0, 0, 0, 1});
}

void RenderSystem::Collect(Camera& camera, DrawList& list) {
    // The same list serves camera after camera, so the previous one's items must go first.
    list.Clear();
    const Vector3 camPos = camera.transform().position();
    for (Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject().layer();
        if (!(camera.cullingMask & LayerMask::Of(layer))) continue;
        const float cull = camera.CullDistance(layer);
        // Per-layer cull distances go by the object's pivot.
        if (cull < camera.farClipPlane && (r->transform().position() - camPos).magnitude() > cull) continue;
        r->Collect(camera, list);
    }
}

namespace {
// Drops what lies outside the frustum; notes the distance to the eye.
void Cull(std::vector<DrawItem>& items, const Frustum& frustum, Vector3 eye) {
    // The distance is stored before the frustum test, so each surviving item carries it when the
    // list is sorted. Scaling the radius by the largest axis keeps the sphere around the mesh:
    // radius 1 under scale (1, 3, 1) becomes 3.
    std::erase_if(items, [&](DrawItem& item) {
        Vector3 c = item.model.MultiplyPoint3x4(item.mesh->boundsCenter());
        item.distance = (c - eye).magnitude();
        return !frustum.Intersects(c, item.mesh->boundsRadius() * MaxScale(item.model));
    });
}
} // namespace

void RenderSystem::RenderCamera(Camera& camera) {
    if (!GraphicsContext::active()) return;
    Environment& env = environment();
    RenderTexture* target = camera.targetTexture.get();
    const int tw = target ? target->width() : RenderTexture::screenWidth();
    const int th = target ? target->height() : RenderTexture::screenHeight();
    const bool wantsDepth = camera.depthTextureMode == DepthTextureMode::Depth;
    // A temporary image is needed when a render image hook wants to read the picture, or when
    // depth is asked for and the target has no depth bits of its own. The window counts as having
    // none.
    const bool offscreen = camera.hasRenderImage() || (wantsDepth && !(target && target->depthBits() > 0));
    const int vx = static_cast<int>(camera.rect.x * tw), vy = static_cast<int>(camera.rect.y * th);
    // The camera's rect is in fractions of the target: x 0.5 and width 0.5 of 1280 pixels start at
    // 640 and span 640. At least one pixel is kept, which also protects the divisions for
    // u_ScreenParams.
    const int vw = std::max(1, static_cast<int>(camera.rect.width * tw)),
              vh = std::max(1, static_cast<int>(camera.rect.height * th));
    // Offscreen, the camera draws into an image the size of its viewport.
    std::shared_ptr<RenderTexture> temp;
    RenderTexture* rt = target;
    if (offscreen) {
        temp = RenderTexture::GetTemporary(vw, vh, 24);
        rt = temp.get();
    }

    const Matrix4x4 view = camera.worldToCameraMatrix(), proj = camera.projectionMatrix();
    const Matrix4x4 viewProj = proj * view;
    const Vector3 camPos = camera.transform().position();
    ShaderGlobals::SetMatrix("u_View", view);
    ShaderGlobals::SetMatrix("u_Proj", proj);
    ShaderGlobals::SetMatrix("u_ViewProj", viewProj);
    ShaderGlobals::SetMatrix("u_InvViewProj", viewProj.inverse());
    ShaderGlobals::SetVector("u_CameraPos", Vector4(camPos, 1));
    ShaderGlobals::SetVector("u_CameraRight", Vector4(camera.transform().right(), 0));
    ShaderGlobals::SetVector("u_CameraUp", Vector4(camera.transform().up(), 0));
    ShaderGlobals::SetVector("u_ProjectionParams", {camera.nearClipPlane, camera.farClipPlane,
                                                    camera.orthographic ? 1.0f : 0.0f, 0});
    SetLightGlobals(camera);
    const bool fog = env.fog && camera.allowFog;
    ShaderGlobals::SetVector("u_FogParams", {fog ? env.fogDensity : 0.0f, fog ? 1.0f : 0.0f, 0, 0});

    // This has to come before the shadows, which pick their casters from the opaque list while it
    // still holds objects outside the view.
    Collect(camera, list_);

    // Up to four point lights nearest the camera.
    std::vector<Light*> points;
    for (Light* l : lights_)
        if (l->type == LightType::Point && l->isActiveAndEnabled() && l->intensity > 0) points.push_back(l);
    std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
        return (a->transform().position() - camPos).sqrMagnitude() <
               (b->transform().position() - camPos).sqrMagnitude();
    });
    points.resize(std::min<std::size_t>(points.size(), 4));
    // The arrays keep four entries whatever the number of lights; unused ones are black with range
    // 1.
    std::vector<Vector4> pos(4, Vector4{0, 0, 0, 1}), col(4, Vector4{});
    for (std::size_t i = 0; i < points.size(); ++i) {
        pos[i] = Vector4(points[i]->transform().position(), std::max(0.01f, points[i]->range));
        col[i] = Rgb(points[i]->color, points[i]->intensity);
    }
    ShaderGlobals::SetVectorArray("u_PointLightPos", pos);
    ShaderGlobals::SetVectorArray("u_PointLightColor", col);
    ShaderGlobals::SetFloat("u_PointLightCount", static_cast<float>(points.size()));
    // The keyword is set either way, as it would otherwise carry over from the previous camera.
    if (points.empty())
        ShaderGlobals::DisableKeyword("POINT_LIGHTS");
    else
        ShaderGlobals::EnableKeyword("POINT_LIGHTS");

    // The sun's shadows, as the graphics quality affords them.
    Light* s = sun();
    const QualitySettings::Shadows quality = QualitySettings::ShadowsAt(QualitySettings::Current());
    if (quality.on && s && !camera.flatLight && s->shadows != LightShadows::None && env.shadowStrength > 0) {
        if (shadows_->width() != quality.mapSize) {
            shadows_->SetSize(quality.mapSize);
            // The resized map holds no usable picture yet, so forgetting its camera forces a
            // redraw below.
            shadowCamera_ = nullptr;
        }
        // One map serves all cameras, so a different camera redraws it at once. For the same
        // camera with redrawEvery 2, a map drawn in frame 10 is reused in frame 11 and redrawn in
        // frame 12.
        if (shadowCamera_ != &camera || world_.frameCount() - shadowFrame_ >= quality.redrawEvery)
            DrawShadows(camera, *s);
        // DrawShadows leaves the light's matrix in u_ViewProj, so the camera's own is put back
        // before anything visible is drawn.
        ShaderGlobals::SetMatrix("u_ViewProj", viewProj);
        ShaderGlobals::SetMatrix("u_ShadowMatrix", shadows_->shadowMatrix());
        ShaderGlobals::SetTexture("u_ShadowMap", shadows_.get());
        ShaderGlobals::SetVector("u_ShadowParams",
                                 {env.shadowStrength, 1, 1.0f / static_cast<float>(shadows_->width()), 0});
        ShaderGlobals::EnableKeyword("SUN_SHADOWS");
        if (quality.soft)
            ShaderGlobals::EnableKeyword("SOFT_SHADOWS");
        else
            ShaderGlobals::DisableKeyword("SOFT_SHADOWS");
    } else {
        // Forgetting the camera makes the map draw afresh when shadows come back, however recent
        // the old one is.
        shadowCamera_ = nullptr;
        ShaderGlobals::SetTexture("u_ShadowMap", shadows_.get());
        ShaderGlobals::SetVector("u_ShadowParams", {0, 0, 0, 0});
        ShaderGlobals::DisableKeyword("SUN_SHADOWS");
    }

    const Frustum frustum(viewProj);
    // Culling waits until the shadows are done, and Sort follows it because Cull fills in the
    // distances.
    Cull(list_.opaque(), frustum, camPos);
    Cull(list_.transparent(), frustum, camPos);
    list_.Sort();

    // The shadow pass may have left its own target bound, so the camera's is bound only now.
    RenderTexture::SetActive(rt);
    if (!rt) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const int ox = offscreen ? 0 : vx, oy = offscreen ? 0 : vy;
    // These modes keep the colours already in the target, but the temporary image does not have
    // them, so the viewport's part is copied in first.
    if (offscreen &&
        (camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing))
        CopyPixels(target, vx, vy, rt, 0, 0, vw, vh);
    glViewport(ox, oy, vw, vh);
    glScissor(ox, oy, vw, vh);
    // glClear ignores the viewport but obeys the scissor, which keeps one camera's clear out of
    // the rest of a shared target.
    glEnable(GL_SCISSOR_TEST);
    ShaderGlobals::SetVector("u_ScreenParams",
                             {static_cast<float>(vw), static_cast<float>(vh), 1.0f / vw, 1.0f / vh});
    // A depth clear does nothing while depth writes are masked, and an earlier material may have
    // left them off.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        Color bg = camera.clearFlags == CameraClearFlags::Skybox ? env.skyHorizon : camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    // Clockwise triangles face the viewer, the opposite of GL's default.
    glFrontFace(GL_CW);

    batcher_->Draw(list_.opaque());
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky();
    // Transparent items come after the sky so that they blend over it.
    batcher_->Draw(list_.transparent());
    glDisable(GL_SCISSOR_TEST);

    if (offscreen) {
        if (wantsDepth) ShaderGlobals::SetTexture("_CameraDepthTexture", &rt->depth());
        // The hook receives both the image and the target, and nothing is copied for it here;
        // without a hook the image goes to the viewport's place in the target.
        if (camera.hasRenderImage())
            camera.InvokeRenderImage(*rt, target);
        else
            CopyPixels(rt, 0, 0, target, vx, vy, vw, vh);
        // The depth texture belongs to the temporary image, so the global lets go of it before the
        // image is returned.
        ShaderGlobals::SetTexture("_CameraDepthTexture", nullptr);
        RenderTexture::ReleaseTemporary(temp);
    }
    glDepthMask(GL_TRUE);
    if (target && !camera.targetTextureName.empty())
        SharedTextures::Set(camera.targetTextureName, target->colorTexture());
}

void RenderSystem::DrawShadows(Camera& camera, Light& sun) {
    static std::shared_ptr<Material> caster;
    if (!caster) caster = std::make_shared<Material>("ShadowCaster");
    const QualitySettings::Shadows quality = QualitySettings::ShadowsAt(QualitySettings::Current());
    const Vector3 camPos = camera.transform().position();
    // Casters outside the view still throw shadows into it.
    std::vector<DrawItem> casters;
    // The items are copied, so culling and sorting for the light leaves the camera's list as it
    // was.
    for (auto& i : list_.opaque())
        if (i.castShadows) casters.push_back(i);
    // The radius is half the shadow distance, and the sphere is centred that far ahead, so it
    // reaches from the eye to the full distance. A distance of 100 at scale 0.75 gives radius 37.5
    // and shadows up to 75 away, if the far plane is no nearer.
    const float radius =
        std::min(environment().shadowDistance * quality.distanceScale, camera.farClipPlane) * 0.5f;
    const Vector3 center = camera.orthographic ? camPos : camPos + camera.transform().forward() * radius;
    shadows_->Fit(sun.transform().forward(), center, radius);
    Cull(casters, Frustum(shadows_->viewProjection()), camPos);
    // Sorting by mesh address puts equal meshes side by side for the batcher.
    std::sort(casters.begin(), casters.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
    ShaderGlobals::SetMatrix("u_ViewProj", shadows_->viewProjection());
    shadows_->BeginRender();
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset pushes the stored depths away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 4.0f);
    batcher_->Draw(casters, caster.get());
    glDisable(GL_POLYGON_OFFSET_FILL);
    // RenderCamera compares these two to decide whether the map can be reused.
    shadowCamera_ = &camera;
    shadowFrame_ = world_.frameCount();
}

void RenderSystem::DrawSky() {
    Environment& env = environment();
    Material* mat = env.skybox.get();
    if (!mat) {
        if (!sky_) sky_ = std::make_shared<Material>("Sky");
        mat = sky_.get();
    }
    // If the pass cannot be set, the sky is skipped and the horizon colour from the clear stays
    // visible.
    if (mat->SetPass(0)) {
        Graphics::FullScreenTriangle().DrawSingle();
        ++frameDraws_;
    }
}

} // namespace furrow
