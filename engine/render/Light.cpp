/*
 * Adds the light to its world's RenderSystem when it is enabled and removes it when disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace furrow {

void Light::OnEnable() { gameObject().world().Get<RenderSystem>().Add(*this); }
void Light::OnDisable() { gameObject().world().Get<RenderSystem>().Remove(*this); }

} // namespace furrow
