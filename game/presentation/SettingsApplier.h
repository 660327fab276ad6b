#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <vector>

namespace furrow {

// Puts the player's sound and graphics choices into its scene: the master
// volume, the sun's shadows and how far the player's cameras see. It takes the
// scene as the designer and the scene's own start set it (per-layer
// culling, for one), a frame after its start, and follows every change.
class SettingsApplier : public Component {
public:
    static constexpr const char* kViewTag = "MainCamera"; // the cameras the view distance is for

    void Start() override;
    void OnDestroy() override;

    void Apply();

private:
    Routine TakeTheSceneThenApply();

    struct CameraAsDesigned {
        Ref<Camera> camera;
        float farClipPlane;
        std::vector<float> layerCullDistances;
    };
    std::vector<CameraAsDesigned> cameras_;
    Ref<RenderSettings> lighting_;
    float shadowStrength_ = 0;
};

} // namespace furrow
