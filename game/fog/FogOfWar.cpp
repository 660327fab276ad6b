/*
 * Keeps a grid of fog bytes, shows it through a texture and draws that over the camera's picture.
 * Init must run first: it fills the grid, and a filled grid is what initialised() tests. Between
 * uploads revealers lower cells through Unfog; Update counts down and calls UpdateTexture, which
 * uploads the grid and then lifts cleared cells to the partial floor, so a revealer has to clear
 * them again before the next upload to keep them clear. Drawing runs separately, through the hook
 * Init puts on the camera, and reads the texture, not the grid.
 */
#include "game/fog/FogOfWar.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Immediate.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderGlobals.h"
#include "game/fog/FogFill.h"

#include <algorithm>
#include <cmath>

namespace furrow {

Ref<FogOfWar> FogOfWar::current_;

void FogOfWar::ResetClassState() { current_.reset(); }

void FogOfWar::Init() {
    current_.reset(this);
    // The resolution is a divisor in pixelSize() and the side of the texture, so it can't be below
    // 1.
    mapResolution = std::max(mapResolution, 1);
    texture = std::make_shared<Texture>(mapResolution, mapResolution, TextureFormat::Alpha8, false);
    texture->name = "FogTexture";
    _material = std::make_shared<Material>("FogOfWarShader");
    _material->name = "FogMaterial";
    _material->SetTexture("_FogTex", texture);
    _material->SetInt("_FogTextureSize", mapResolution);
    _material->SetFloat("_MapSize", mapSize);
    _material->SetVector("_MapOffset", {mapOffset.x, mapOffset.y, 0, 0});
    _values.assign(static_cast<std::size_t>(mapResolution) * mapResolution, 255);
    _camera.reset(GetComponent<Camera>());
    if (_camera) {
        _camera->depthTextureMode = DepthTextureMode::Depth;
        // A repeated Init would otherwise leave two hooks and draw the fog twice per image.
        if (imageHook_) _camera->RemoveRenderImage(imageHook_);
        imageHook_ = _camera->AddRenderImage([this](RenderTexture& source, RenderTexture* destination) {
            RenderFog(source, destination, *_camera, _camera->transform());
        });
    } else {
        Log::Warning("FogOfWar: no camera on " + gameObject().name() + ", the fog is kept but not drawn");
    }
    UpdateTexture();
}

void FogOfWar::UpdateTexture() {
    if (!initialised()) return;
    texture->LoadRawTextureData(_values.data(), _values.size());
    texture->filterMode = filterMode;
    texture->Apply();
    // After the upload: what was cleared since the last one still shows clear.
    const auto floor = static_cast<std::uint8_t>(std::clamp(partialFogAmount, 0.0f, 1.0f) * 255);
    for (std::uint8_t& v : _values)
        v = std::max(v, floor);
}

void FogOfWar::OnEnable() {
    if (initialised()) UpdateTexture();
}

void FogOfWar::Update() {
    if (!initialised()) return;
    _nextUpdate -= Time::deltaTime();
    if (_nextUpdate > 0) return;
    // The interval starts afresh here, so time past zero is not carried over and a long frame
    // causes one upload, not several.
    _nextUpdate = updateFrequency;
    UpdateTexture();
}

void FogOfWar::OnDestroy() {
    // The hook's lambda holds this, so it must not outlive the component.
    if (_camera && imageHook_) _camera->RemoveRenderImage(imageHook_);
    imageHook_ = 0;
}

// ---------------------------------------------------------------- the grid

Vector2 FogOfWar::WorldPositionToModePosition(Vector3 position) const {
    return mode == FogOfWarMode::Mode2D ? Vector2{position.x, position.y} : Vector2{position.x, position.z};
}

// The map offset is the centre of the map, hence the added half resolution. With mapSize 256, 128
// cells and no offset, x = -30 gives -15 and then cell 49. Points off the map give cells outside
// the grid, so callers have to check or clamp the result.
Vector2i FogOfWar::WorldPositionToFogPosition(Vector3 position) const {
    const Vector2 p =
        (WorldPositionToModePosition(position) - mapOffset) * static_cast<float>(mapResolution) / mapSize;
    return Vector2i(p.x, p.y) + Vector2i(mapResolution / 2, mapResolution / 2);
}

// Runs from 0 to 1 across the map, with 0.5 at mapOffset; it isn't clamped, so points beyond the
// edge fall outside that range.
Vector2 FogOfWar::WorldPositionToFogPositionNormalized(Vector3 position) const {
    return (WorldPositionToModePosition(position) - mapOffset) / mapSize + Vector2{0.5f, 0.5f};
}

std::uint8_t FogOfWar::GetFogValue(Vector3 position) const {
    const Vector2i cell = WorldPositionToFogPosition(position);
    // Off the map (or before Init) counts as fog.
    if (cell.x < 0 || cell.y < 0 || cell.x >= mapResolution || cell.y >= mapResolution || !initialised())
        return 255;
    return _values[static_cast<std::size_t>(cell.y) * mapResolution + cell.x];
}

bool FogOfWar::SetFogValues(const std::vector<std::uint8_t>& newValues) {
    if (newValues.size() != static_cast<std::size_t>(mapResolution) * mapResolution) return false;
    _values = newValues;
    return true;
}

void FogOfWar::SetAll(int value) {
    // A cast alone would wrap, turning 256 into clear; the clamp makes it 255.
    std::fill(_values.begin(), _values.end(), static_cast<std::uint8_t>(std::clamp(value, 0, 255)));
}

void FogOfWar::Unfog(Vector3 position, float radius, std::uint32_t layermask) {
    if (!initialised()) return;
    const FogFill fill(*this, position, radius);
    if (layermask != 0) {
        // No obstacle in reach means no cell can be hidden, so the plain fill does and no ray is
        // cast.
        if (auto obstacles = GetExtendedColliders(fill, layermask)) {
            fill.UnfogCircleLineOfSight(_values, *obstacles, layermask);
            return;
        }
    }
    fill.UnfogCircle(_values);
}

std::optional<ColliderFogRectList> FogOfWar::GetExtendedColliders(const FogFill& fogfill,
                                                                  std::uint32_t layermask) const {
    // Both modes ask the world's physics; in Mode2D the map plane is x-y.
    const std::vector<Collider*> found =
        Physics::OverlapSphere(fogfill.worldPosition, fogfill.worldRadius, layermask, false);
    if (found.empty()) return std::nullopt;
    ColliderFogRectList list(*this);
    list.rects.reserve(found.size());
    for (const Collider* c : found)
        list.rects.emplace_back(*c, *this);
    // The boxes are stretched before they are thinned out: two obstacles in line with the centre
    // may be separate at first, and the far one then lies inside the near one's stretched box.
    list.ExtendToCircle(fogfill.position, fogfill.radius);
    list.Optimise();
    if (list.empty()) return std::nullopt;
    return list;
}

// ---------------------------------------------------------------- drawing

void FogOfWar::RenderFog(RenderTexture& source, RenderTexture* destination, Camera& cam,
                         Transform& camtransform) {
    if (!_material) return;
    if (!clearFog) {
        RenderFogFull(source, destination, cam, camtransform);
        return;
    }
    // The fogged picture goes to a temporary target first, because RenderClearFog needs it as its
    // source.
    auto fogged = RenderTexture::GetTemporary(source.width(), source.height(), source.depthBits());
    RenderFogFull(source, fogged.get(), cam, camtransform);
    RenderClearFog(*fogged, destination);
    RenderTexture::ReleaseTemporary(fogged);
}

void FogOfWar::RenderFogFull(RenderTexture& source, RenderTexture* destination, Camera& cam,
                             Transform& camtransform) {
    _material->SetColor("_FogColor", fogColor);
    _material->SetMatrix("_FrustumCornersWS", CalculateCameraFrustumCorners(cam, camtransform));
    _material->SetVector("_CameraWS", Vector4(camtransform.position(), 1));
    // The near plane rides along for both kinds of camera.
    _material->SetVector("_CameraDir", Vector4(camtransform.forward(), cam.nearClipPlane));
    if (cam.orthographic) {
        // The material lives on between frames, so each choice has to switch off the other
        // keyword, or a changed camera or mode would leave both on.
        _material->EnableKeyword("CAMERA_ORTHOGRAPHIC");
        _material->DisableKeyword("CAMERA_PERSPECTIVE");
    } else {
        _material->EnableKeyword("CAMERA_PERSPECTIVE");
        _material->DisableKeyword("CAMERA_ORTHOGRAPHIC");
    }
    _material->EnableKeyword(mode == FogOfWarMode::Mode3D ? "MODE3D" : "MODE2D");
    _material->DisableKeyword(mode == FogOfWarMode::Mode3D ? "MODE2D" : "MODE3D");
    CustomGraphicsBlit(source, destination, *_material);
}

void FogOfWar::RenderClearFog(RenderTexture& source, RenderTexture* destination) {
    static std::shared_ptr<Shader> clearShader;
    if (!clearShader) clearShader = Shader::Find("ClearFogShader");
    // Without the shader or the camera the fogged picture is passed on as it is, so destination
    // still gets an image.
    if (!clearShader || !_camera) {
        Graphics::Blit(source, destination);
        return;
    }
    Camera& cam = *_camera;
    // A camera that sees only the layers shown through the fog, drawn now
    // and gone at the end of the frame.
    GameObject& go = gameObject().world().CreateObject("TempSkyboxFogCamera", &cam.transform());
    go.transform().SetPositionAndRotation(cam.transform().position(), cam.transform().rotation());
    Camera& temp = go.AddComponent<Camera>();
    temp.SetEnabled(false);
    temp.fieldOfView = cam.fieldOfView;
    temp.orthographic = cam.orthographic;
    temp.orthographicSize = cam.orthographicSize;
    temp.nearClipPlane = cam.nearClipPlane;
    temp.farClipPlane = cam.farClipPlane;
    temp.rect = cam.rect;
    temp.clearFlags = CameraClearFlags::SolidColor;
    // Clear to nothing, so the shader can tell where those layers were drawn.
    temp.backgroundColor = Color(0, 0, 0, 0);
    temp.cullingMask = clearFogMask;
    temp.aspectOverride = cam.aspect();
    // ReadPixels takes the active target, so image is made active for the copy and the earlier
    // target is put back before the blit.
    RenderTexture* previous = RenderTexture::active();
    auto image = std::make_shared<RenderTexture>(source.width(), source.height(), 24);
    temp.targetTexture = image;
    temp.Render();
    RenderTexture::SetActive(image.get());
    auto copy = std::make_shared<Texture>(source.width(), source.height());
    copy->ReadPixels(0, 0, source.width(), source.height());
    copy->Apply();
    RenderTexture::SetActive(previous);
    Material blend(clearShader);
    blend.SetTexture("_SkyboxTex", copy);
    Graphics::Blit(source, destination, &blend);
    gameObject().world().Destroy(&go);
}

// The rows are offsets from the camera's position, not world points. Orthographic rows reach the
// far plane's corners directly.
Matrix4x4 FogOfWar::CalculateCameraFrustumCorners(const Camera& cam, const Transform& camtransform) {
    const Vector3 forward = camtransform.forward(), right = camtransform.right(), up = camtransform.up();
    const float aspect = cam.aspect();
    Vector3 rows[4];
    if (cam.orthographic) {
        const float size = cam.orthographicSize;
        const Vector3 F = forward * cam.farClipPlane, R = right * (aspect * size), U = up * size;
        rows[0] = F + U - R;
        rows[1] = F + U + R;
        rows[2] = F - U + R;
        rows[3] = F - U - R;
    } else {
        const float near = cam.nearClipPlane, far = cam.farClipPlane;
        const float t = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
        const Vector3 R = right * (near * t * aspect), U = up * (near * t), N = forward * near;
        // Scales each corner direction so that its forward part equals far. With a 90 degree view,
        // aspect 1, near 1 and far 100, the corner vector is 1.732 long, scale is 173.2 and the
        // first row reaches 100 forward, 100 up and 100 left. The four corners are equally long,
        // so one scale serves them all.
        const float scale = (N - R + U).magnitude() * far / near;
        rows[0] = (N - R + U).normalized() * scale;
        rows[1] = (N + R + U).normalized() * scale;
        rows[2] = (N + R - U).normalized() * scale;
        rows[3] = (N - R - U).normalized() * scale;
    }
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r) {
        m(r, 0) = rows[r].x;
        m(r, 1) = rows[r].y;
        m(r, 2) = rows[r].z;
        m(r, 3) = 0;
    }
    return m;
}

void FogOfWar::CustomGraphicsBlit(TextureSource& source, RenderTexture* dest, Material& material) {
    Graphics::SetRenderTarget(dest);
    // A global, as the engine's blit does, so the material keeps no image of the frame.
    ShaderGlobals::SetTexture("_MainTex", &source);
    Immediate::PushMatrix();
    // If the pass can't be set no quad is drawn, but the matrix is still popped and the global
    // still reset.
    if (material.SetPass(0)) {
        Immediate::LoadOrtho();
        Immediate::Begin(Immediate::Mode::Quads);
        // z is the row of the corner matrix for that corner.
        Immediate::TexCoord(0, 0);
        Immediate::Vertex(0, 0, 3);
        Immediate::TexCoord(1, 0);
        Immediate::Vertex(1, 0, 2);
        Immediate::TexCoord(1, 1);
        Immediate::Vertex(1, 1, 1);
        Immediate::TexCoord(0, 1);
        Immediate::Vertex(0, 1, 0);
        Immediate::End();
    }
    Immediate::PopMatrix();
    // Leaves a white texture in the global, so nothing later samples this frame's source through
    // it.
    ShaderGlobals::SetTexture("_MainTex", Texture::White().get());
}

} // namespace furrow
