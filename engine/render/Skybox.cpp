/*
 * Builds the sky material from the component's fields on the first call and returns that same
 * material afterwards, so later changes to the fields do not reach it.
 */
#include "engine/render/Skybox.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace furrow {

const std::shared_ptr<Material>& Skybox::material() {
    if (!material_) {
        material_ = std::make_shared<Material>("Sky");
        material_->name = name();
        material_->EnableKeyword("SKYBOX");
        material_->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f));
        material_->SetColor("_SkyTop", top);
        material_->SetColor("_SkyHorizon", horizon);
        material_->SetColor("_SkyGround", ground);
        material_->SetFloat("_Stars", stars);
    }
    return material_;
}

} // namespace furrow
