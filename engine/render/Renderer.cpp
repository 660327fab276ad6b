#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace furrow {

Material& Renderer::sharedMaterial() {
    // A changed shader field picks the new shader's default material.
    if (!material_ || (!ownMaterial_ && materialFor_ != shader)) {
        materialFor_ = shader;
        material_ = Material::Default(shader.empty() ? defaultShader() : shader);
        ownMaterial_ = false;
    }
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownMaterial_ = material_ != nullptr;
}

Material& Renderer::material() {
    Material& shared = sharedMaterial();
    if (!ownMaterial_ || material_.use_count() > 1) {
        material_ = std::make_shared<Material>(shared);
        ownMaterial_ = true;
    }
    return *material_;
}

void Renderer::OnEnable() { gameObject().world().Get<RenderSystem>().Add(*this); }
void Renderer::OnDisable() { gameObject().world().Get<RenderSystem>().Remove(*this); }

} // namespace furrow
