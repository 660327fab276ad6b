/*
 * Ties the render component classes to their names in the component registry and hands ClassState
 * the function that resets the quality settings.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/ClassState.h"
#include "engine/core/ComponentType.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/TextMesh.h"

namespace furrow {

void RegisterRenderTypes() {
    // The string is independent of the C++ class name: a class can be renamed freely, but changing
    // its string cuts off scene files that use the old one.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<RenderSettings>("RenderSettings");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Skybox>("Skybox");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<TerrainRenderer>("TerrainRenderer");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    // Passed as a plain function, with no object, as the quality settings are class-wide state.
    ClassState::Register(&QualitySettings::ResetClassState);
}

} // namespace furrow
