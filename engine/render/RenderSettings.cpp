/*
 * Lists the component's settings with its world's RenderSystem while it is enabled, and reaches
 * the settings in force through the current world.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Skybox.h"

namespace furrow {

Environment& RenderSettings::Current() { return World::Current().Get<RenderSystem>().environment(); }

void RenderSettings::OnEnable() {
    // An unset skybox reference leaves settings.skybox as it was.
    if (Skybox* sky = skybox.get()) settings.skybox = sky->material();
    gameObject().world().Get<RenderSystem>().Add(*this);
}
void RenderSettings::OnDisable() { gameObject().world().Get<RenderSystem>().Remove(*this); }

} // namespace furrow
