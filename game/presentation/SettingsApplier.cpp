#include "game/presentation/SettingsApplier.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/presentation/PlayerSettings.h"

#include <algorithm>

namespace furrow {

void SettingsApplier::Start() {
    // The sound before anything plays; the graphics once the scene is taken.
    Apply();
    PlayerSettings::Changed.Add(this, &SettingsApplier::Apply);
    StartRoutine(TakeTheSceneThenApply());
}

Routine SettingsApplier::TakeTheSceneThenApply() {
    co_await NextFrame{};
    World& world = gameObject().world();
    // The player's view only: the map and the garage cameras see what they must.
    for (Camera* camera : world.FindObjectsOfType<Camera>(true))
        if (camera->gameObject().tag() == kViewTag)
            cameras_.push_back({camera, camera->farClipPlane, camera->layerCullDistances});
    lighting_ = world.FindObjectOfType<RenderSettings>(true);
    if (lighting_) shadowStrength_ = lighting_->settings.shadowStrength;
    Apply();
}

void SettingsApplier::OnDestroy() { PlayerSettings::Changed.Remove(this, &SettingsApplier::Apply); }

void SettingsApplier::Apply() {
    AudioSystem::SetMasterVolume(PlayerSettings::Volume());
    if (lighting_)
        lighting_->settings.shadowStrength = PlayerSettings::kShadows.Read() != 0 ? shadowStrength_ : 0;
    const float distance = PlayerSettings::ViewDistance();
    for (const CameraAsDesigned& designed : cameras_) {
        Camera* camera = designed.camera.get();
        if (!camera) continue;
        camera->farClipPlane = std::min(designed.farClipPlane, distance);
        // Layers culled nearer than the far plane shrink with it.
        const float scale = camera->farClipPlane / designed.farClipPlane;
        camera->layerCullDistances = designed.layerCullDistances;
        for (float& cull : camera->layerCullDistances)
            cull *= scale;
    }
}

} // namespace furrow
