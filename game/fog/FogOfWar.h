#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "game/fog/ColliderFogRectList.h"
#include "game/fog/FogOfWarMode.h"
#include "game/fog/Vector2i.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace furrow {

class Camera;
class FogFill;
class Material;
class RenderTexture;
class TextureSource;

// The explored-area fog over the map: a square grid of bytes (255 full fog,
// 0 clear) that revealers clear, uploaded at a fixed interval to a
// one-channel texture and drawn over the image of the camera it sits on.
// Every upload raises explored cells back to a partial floor, so what was
// seen earlier stays dimmed and only what is seen now is clear.
class FogOfWar : public Component {
public:
    int mapResolution = 128;
    float mapSize = 128;
    Vector2 mapOffset;
    FogOfWarMode mode = FogOfWarMode::Mode3D;
    FilterMode filterMode = FilterMode::Bilinear;
    Color fogColor = Color::black();
    bool clearFog = false;
    std::uint32_t clearFogMask = LayerMask::kAll;
    float fieldOfViewPenetration = 1;
    float fogEdgeRadius = 0.2f;
    float partialFogAmount = 0.5f;
    float updateFrequency = 0.1f;

    template <class V> void Fields(V& v) {
        v("mapResolution", mapResolution);
        v("mapSize", mapSize);
        v("mapOffset", mapOffset);
        v("mode", mode);
        v("filterMode", filterMode);
        v("fogColor", fogColor);
        v("clearFog", clearFog);
        v("clearFogMask", clearFogMask);
        v("fieldOfViewPenetration", fieldOfViewPenetration);
        v("fogEdgeRadius", fogEdgeRadius);
        v("partialFogAmount", partialFogAmount);
        v("updateFrequency", updateFrequency);
    }
    template <class O> static void Operations(O& o) {
        o("Init", &FogOfWar::Init);
        o("UpdateTexture", &FogOfWar::UpdateTexture);
        o("SetAll", &FogOfWar::SetAll);
    }

    // The fog map revealers work on; null before the first Init.
    static FogOfWar* current() { return current_.get(); }
    static void ResetClassState();

    std::shared_ptr<Material> _material;
    std::shared_ptr<Texture> texture;
    std::vector<std::uint8_t> _values; // row-major, y * mapResolution + x
    float _nextUpdate = 0;

    // Full fog everywhere, the texture and material made and uploaded once.
    void Init();
    bool initialised() const { return !_values.empty(); }
    // Uploads the cells, then raises the ones below the floor to it.
    void UpdateTexture();

    float pixelSize() const { return mapSize / static_cast<float>(mapResolution); }
    Vector2 WorldPositionToModePosition(Vector3 position) const;
    Vector2i WorldPositionToFogPosition(Vector3 position) const;
    Vector2 WorldPositionToFogPositionNormalized(Vector3 position) const;
    // For points on the map.
    std::uint8_t GetFogValue(Vector3 position) const;
    bool IsInCompleteFog(Vector3 position) const { return GetFogValue(position) > 240; }
    bool IsInPartialFog(Vector3 position) const { return GetFogValue(position) > 20; }
    const std::vector<std::uint8_t>& GetFogValues() const { return _values; }
    // False, changing nothing, unless there is one value per cell.
    bool SetFogValues(const std::vector<std::uint8_t>& newValues);
    void SetAll(int value);

    // Clears a circle of world radius around a world point; with a mask,
    // obstacles on it hide what lies behind them.
    void Unfog(Vector3 position, float radius, std::uint32_t layermask);
    // The obstacles on the mask within the circle, as boxes pushed out to
    // its edge; none when there are no obstacles.
    std::optional<ColliderFogRectList> GetExtendedColliders(const FogFill& fogfill,
                                                            std::uint32_t layermask) const;

    // The image effect: the fog over source as cam sees it, into destination.
    void RenderFog(RenderTexture& source, RenderTexture* destination, Camera& cam, Transform& camtransform);
    void RenderFogFull(RenderTexture& source, RenderTexture* destination, Camera& cam,
                       Transform& camtransform);
    void RenderClearFog(RenderTexture& source, RenderTexture* destination);
    // One ray from the camera to the far plane per row: top left, top right,
    // bottom right, bottom left.
    static Matrix4x4 CalculateCameraFrustumCorners(const Camera& cam, const Transform& camtransform);
    // A screen quad whose vertices carry their corner row in z.
    static void CustomGraphicsBlit(TextureSource& source, RenderTexture* dest, Material& material);

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Ref<FogOfWar> current_;
    Ref<Camera> _camera;
    int imageHook_ = 0;
};

} // namespace furrow
