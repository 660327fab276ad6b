#pragma once
#include "engine/core/Component.h"
#include "engine/core/EnumBounds.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderTexture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
constexpr EnumBounds<CameraClearFlags> FieldEnumBounds(CameraClearFlags) {
    return {CameraClearFlags::Skybox, CameraClearFlags::Nothing};
}
enum class DepthTextureMode { None = 0, Depth = 1 };
constexpr EnumBounds<DepthTextureMode> FieldEnumBounds(DepthTextureMode) {
    return {DepthTextureMode::None, DepthTextureMode::Depth};
}

// A view of the scene. The view looks along the object's +Z with +X to the
// right of the screen. Cameras draw in order of depth; the main camera is
// the first one tagged "MainCamera", else the first camera drawn.
class Camera : public Component {
public:
    struct ViewRect {
        float x = 0, y = 0, width = 1, height = 1;
        template <class V> void Fields(V& v) {
            v("x", x);
            v("y", y);
            v("width", width);
            v("height", height);
        }
    };
    // Called after the camera drew, with its image and where the result
    // goes (nullptr: the window). A callback that draws nothing into the
    // destination leaves it as it was.
    using RenderImage = std::function<void(RenderTexture& source, RenderTexture* destination)>;

    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ViewRect rect;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Hex(0x314d79);
    std::uint32_t cullingMask = LayerMask::kAll;
    float depth = 0;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    // Per layer; 0 means the far plane.
    std::vector<float> layerCullDistances;
    // Negative: from the target's size.
    float aspectOverride = -1;
    // With a name, the camera draws into its own render texture of that
    // size, shared under the name (SharedTextures) for the UI to show.
    std::string targetTextureName;
    Vector2 targetTextureSize{512, 512};
    // The scene's distance fog; off for a view from far above, such as a map.
    bool allowFog = true;
    // Lit by plain white light instead of the scene's sun and ambient, with
    // no shadows: every colour as it is, whatever the time of day (a map).
    bool flatLight = false;
    // With a target texture: draws in one frame of so many (and in the first
    // after it is switched on); the texture keeps its picture in between.
    int drawEvery = 1;

    template <class V> void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("rect", rect);
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
        v("cullingMask", cullingMask);
        v("depth", depth);
        v("depthTextureMode", depthTextureMode);
        v("layerCullDistances", layerCullDistances);
        v("targetTextureName", targetTextureName);
        v("targetTextureSize", targetTextureSize);
        v("allowFog", allowFog);
        v("flatLight", flatLight);
        v("drawEvery", drawEvery);
    }

    static Camera* main();
    // Every enabled camera of the current world in drawing order.
    static std::vector<Camera*> allCameras();

    std::shared_ptr<RenderTexture> targetTexture;
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Matrix4x4 projectionMatrix() const;
    // World to GL eye space (looking down -Z, so the view flips Z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    float CullDistance(int layer) const;

    // Screen points are in pixels from the bottom left; z is the distance
    // in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;
    // The four far-plane corners in world space: bottom left, top left,
    // top right, bottom right.
    std::array<Vector3, 4> FrustumCorners(float distance) const;

    int AddRenderImage(RenderImage callback);
    void RemoveRenderImage(int id);
    bool hasRenderImage() const { return !imageCallbacks_.empty(); }
    void InvokeRenderImage(RenderTexture& source, RenderTexture* destination);
    // Draws this camera now, even when it is disabled (renders on demand).
    void Render();
    // Whether the frame loop draws this camera in this frame; counts the
    // frames it leaves out.
    bool TakeTurn();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Callback {
        int id;
        RenderImage fn;
    };
    std::vector<Callback> imageCallbacks_;
    int nextCallback_ = 1;
    int framesToWait_ = 0;
};

} // namespace furrow
