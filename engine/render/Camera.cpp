/*
 * Places a view in the scene and converts points between world, viewport (0..1 inside the camera's
 * rectangle) and screen pixels. The conversions run through the view and projection matrices,
 * which are rebuilt from the transform and fields on each call, so there is no cache to
 * invalidate. Enabling a camera registers it with the world's RenderSystem and disabling removes
 * it. That registration is what the static lookups read. Image callbacks form a chain over the
 * drawn picture, and a frame counter lets a camera with a target texture skip turns.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SharedTextures.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace furrow {

Camera* Camera::main() {
    static const Tag mainCamera{"MainCamera"};
    auto cams = allCameras();
    for (Camera* c : cams)
        if (c->CompareTag(mainCamera)) return c;
    return cams.empty() ? nullptr : cams.front();
}

// Without a current world or a RenderSystem the list is empty, which main() turns into nullptr.
std::vector<Camera*> Camera::allCameras() {
    World* w = World::CurrentOrNull();
    if (!w) return {};
    auto* rs = w->TryGet<RenderSystem>();
    return rs ? rs->cameras() : std::vector<Camera*>{};
}

int Camera::pixelWidth() const {
    int w = targetTexture ? targetTexture->width() : RenderTexture::screenWidth();
    // Adding 0.5 before the cast rounds to the nearest pixel; the minimum of 1 keeps aspect() from
    // dividing by zero.
    return std::max(1, static_cast<int>(w * rect.width + 0.5f));
}

int Camera::pixelHeight() const {
    int h = targetTexture ? targetTexture->height() : RenderTexture::screenHeight();
    return std::max(1, static_cast<int>(h * rect.height + 0.5f));
}

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the height: size 5 at aspect 2 shows 20 by 10 units.
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so a scaled parent does not stretch the view or its
    // distances.
    Matrix4x4 view = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
    // Our frame is left-handed: +Z forward must become GL's -Z.
    for (int c = 0; c < 4; ++c)
        view(2, c) = -view(2, c);
    return view;
}

// An entry can only shorten the view: with a far plane of 1000, 200 gives 200 and 1500 gives 1000.
float Camera::CullDistance(int layer) const {
    if (layer >= 0 && layer < static_cast<int>(layerCullDistances.size()) && layerCullDistances[layer] > 0)
        return std::min(layerCullDistances[layer], farClipPlane);
    return farClipPlane;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector3 ndc = projectionMatrix().MultiplyPoint(eye);
    // Eye z is negative in front, so the sign is turned; a negative result means the point is
    // behind the camera, where a perspective x and y are mirrored.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    float sw = static_cast<float>(targetTexture ? targetTexture->width() : RenderTexture::screenWidth());
    float sh = static_cast<float>(targetTexture ? targetTexture->height() : RenderTexture::screenHeight());
    return {(rect.x + v.x * rect.width) * sw, (rect.y + v.y * rect.height) * sh, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Matrix4x4 invProj = projectionMatrix().inverse();
    Matrix4x4 camToWorld = worldToCameraMatrix().inverse();
    // A point on the near plane, then along its ray to the asked distance.
    Vector3 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1, -1};
    Vector3 eyeNear = invProj.MultiplyPoint(ndc);
    // Orthographic x and y do not change with depth. In perspective the near point is scaled along
    // its ray from the eye: near plane 0.3 and distance 3 give a factor of 10.
    Vector3 eye = orthographic ? Vector3{eyeNear.x, eyeNear.y, -viewport.z}
                               : eyeNear * (viewport.z / std::max(1e-6f, -eyeNear.z));
    return camToWorld.MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float sw = static_cast<float>(targetTexture ? targetTexture->width() : RenderTexture::screenWidth());
    float sh = static_cast<float>(targetTexture ? targetTexture->height() : RenderTexture::screenHeight());
    // Undoes WorldToScreenPoint: pixel 600 of 800, with rect x 0.5 and width 0.5, gives (0.75 -
    // 0.5) / 0.5 = 0.5.
    Vector3 v{(screen.x / sw - rect.x) / rect.width, (screen.y / sh - rect.y) / rect.height, screen.z};
    return ViewportToWorldPoint(v);
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    Vector3 a = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // A second point one unit deeper gives the direction for both projections, whether the rays
    // fan out or run parallel.
    Vector3 b = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 p = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 q = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
    return Ray(p, q - p);
}

std::array<Vector3, 4> Camera::FrustumCorners(float distance) const {
    return {ViewportToWorldPoint({0, 0, distance}), ViewportToWorldPoint({0, 1, distance}),
            ViewportToWorldPoint({1, 1, distance}), ViewportToWorldPoint({1, 0, distance})};
}

int Camera::AddRenderImage(RenderImage callback) {
    imageCallbacks_.push_back({nextCallback_, std::move(callback)});
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer
    // callback.
    return nextCallback_++;
}

void Camera::RemoveRenderImage(int id) {
    std::erase_if(imageCallbacks_, [id](const Callback& c) { return c.id == id; });
}

// Three callbacks run source to temporary, temporary to temporary, temporary to destination. They
// run from a copy of the list, so one may add or remove callbacks meanwhile; the change counts
// from the next call.
void Camera::InvokeRenderImage(RenderTexture& source, RenderTexture* destination) {
    if (imageCallbacks_.empty()) return;
    // Each callback reads the previous one's output.
    auto list = imageCallbacks_;
    std::shared_ptr<RenderTexture> prev;
    RenderTexture* src = &source;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool last = i + 1 == list.size();
        std::shared_ptr<RenderTexture> next =
            last ? nullptr : RenderTexture::GetTemporary(source.width(), source.height());
        list[i].fn(*src, last ? destination : next.get());
        // Released only after the callback has read it; in the first round prev is null, so the
        // caller's source is never released here.
        if (prev) RenderTexture::ReleaseTemporary(prev);
        prev = next;
        src = next.get();
    }
}

void Camera::Render() {
    if (!GraphicsContext::active()) return;
    gameObject().world().Get<RenderSystem>().RenderCamera(*this);
}

// Call once per frame, as each call counts: drawEvery 3 yields true, false, false, true.
bool Camera::TakeTurn() {
    if (drawEvery <= 1 || !targetTexture) return true;
    if (framesToWait_ > 0) {
        --framesToWait_;
        return false;
    }
    framesToWait_ = drawEvery - 1;
    return true;
}

void Camera::OnEnable() {
    framesToWait_ = 0;
    // A texture already present is kept when the camera is enabled again, so a changed
    // targetTextureSize does not resize it.
    if (!targetTextureName.empty() && !targetTexture)
        targetTexture = std::make_shared<RenderTexture>(std::max(1, static_cast<int>(targetTextureSize.x)),
                                                        std::max(1, static_cast<int>(targetTextureSize.y)));
    gameObject().world().Get<RenderSystem>().Add(*this);
}

void Camera::OnDisable() {
    // A switched-off camera shows nothing, not its last picture.
    if (!targetTextureName.empty()) SharedTextures::Remove(targetTextureName);
    gameObject().world().Get<RenderSystem>().Remove(*this);
}

} // namespace furrow
