/*
 * Gives renderers their materials and keeps them listed with the render system while enabled.
 * ownMaterial_ tells a material set or copied for this renderer from the shader's shared default,
 * and the methods branch on it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <map>
#include <tuple>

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

// Passing nullptr returns the renderer to its shader's default at the next sharedMaterial call.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownMaterial_ = material_ != nullptr;
}

// Copies when the material is the shared default or when someone else still holds it, so edits
// stay with this renderer. Later calls return the same copy while nobody else shares it.
Material& Renderer::material() {
    Material& shared = sharedMaterial();
    if (!ownMaterial_ || material_.use_count() > 1) {
        material_ = std::make_shared<Material>(shared);
        ownMaterial_ = true;
    }
    return *material_;
}

Material& Renderer::MaterialFor(const std::shared_ptr<TextureSource>& texture) {
    if (ownMaterial_) return *material_;
    struct Key {
        std::string shader;
        const TextureSource* texture;
        bool operator<(const Key& o) const {
            return std::tie(shader, texture) < std::tie(o.shader, o.texture);
        }
    };
    static std::map<Key, std::pair<std::weak_ptr<TextureSource>, std::shared_ptr<Material>>> cache;
    const std::string& name = shader.empty() ? std::string(defaultShader()) : shader;
    // For a null texture the empty weak pointer compares equal, so the missing material alone
    // marks the entry as new.
    auto& slot = cache[{name, texture.get()}];
    // A texture freed and another made at the same address must not reuse it.
    if (!slot.second || slot.first.lock() != texture) {
        slot.second = std::make_shared<Material>(name);
        slot.second->SetMainTexture(texture);
        slot.first = texture;
    }
    return *slot.second;
}

void Renderer::OnEnable() { gameObject().world().Get<RenderSystem>().Add(*this); }
void Renderer::OnDisable() { gameObject().world().Get<RenderSystem>().Remove(*this); }

} // namespace furrow
