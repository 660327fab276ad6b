#pragma once
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace furrow {

class Camera;

// Base of everything drawn: registered with the render system while
// enabled. The colour is a per-renderer tint on the shared material, so
// renderers of one mesh and material still draw in one batch.
class Renderer : public Component {
public:
    Color color = Color::white();
    std::string shader = "Lit";
    bool castShadows = true;
    int sortingOrder = 0;

    template <class V> void RendererFields(V& v) {
        v("color", color);
        v("shader", shader);
        v("castShadows", castShadows);
        v("sortingOrder", sortingOrder);
    }

    // The material renderers share: the shader's default unless set.
    Material& sharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy, made on first use (it no longer batches
    // with the others).
    Material& material();

    // Adds this renderer's draws for the camera. Called only for renderers
    // on layers the camera sees.
    virtual void Collect(const Camera& camera, DrawList& out) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shader of the default material when the field is empty.
    virtual const char* defaultShader() const { return "Lit"; }
    // The material to draw a texture with: the one set on this renderer,
    // else one shared by every renderer of this shader and texture.
    Material& MaterialFor(const std::shared_ptr<TextureSource>& texture);

private:
    std::shared_ptr<Material> material_;
    std::string materialFor_;
    bool ownMaterial_ = false;
};

} // namespace furrow
