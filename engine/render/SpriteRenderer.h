#pragma once
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace furrow {

// A textured quad of the given size in the object's XY plane, readable
// from behind (looking along +Z), or turned to face the camera when
// billboard is set. The sprite is a texture from assets/textures by name,
// or one set in code.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() {
        shader = "Sprite";
        castShadows = false;
    }
    std::string spriteName;
    Vector2 size{1, 1};
    bool billboard = false;
    bool flipX = false, flipY = false;

    template <class V> void Fields(V& v) {
        RendererFields(v);
        v("sprite", spriteName);
        v("size", size);
        v("billboard", billboard);
        v("flipX", flipX);
        v("flipY", flipY);
    }

    std::shared_ptr<Texture> sprite();
    void SetSprite(std::shared_ptr<Texture> texture);
    void Collect(const Camera& camera, DrawList& out) override;

protected:
    const char* defaultShader() const override { return "Sprite"; }

private:
    std::shared_ptr<Texture> sprite_;
    std::string loaded_;
    bool custom_ = false;
};

} // namespace furrow
