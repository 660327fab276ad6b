/*
 * Submits one textured quad per Collect call, loading its texture by name on demand. A texture
 * given to SetSprite takes over from spriteName for good, and a null one draws as plain white.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMesh.h"

namespace furrow {

std::shared_ptr<Texture> SpriteRenderer::sprite() {
    // loaded_ records the name even when loading fails, so a missing file is not tried again until
    // spriteName changes.
    if (!custom_ && loaded_ != spriteName) {
        loaded_ = spriteName;
        sprite_ = spriteName.empty() ? nullptr : Texture::Load(spriteName);
    }
    return sprite_;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Texture> texture) {
    sprite_ = std::move(texture);
    custom_ = true;
}

void SpriteRenderer::Collect(const Camera& camera, DrawList& out) {
    std::shared_ptr<Texture> tex = sprite();
    const Transform& t = transform();
    // A size of 2 x 1 with flipX gives a factor of (-2, 1, 1), which mirrors the quad.
    Vector3 scale =
        Vector3::Scale(t.lossyScale(), {size.x * (flipX ? -1.0f : 1.0f), size.y * (flipY ? -1.0f : 1.0f), 1});
    Quaternion rot = billboard ? camera.transform().rotation() : t.rotation();
    static const std::shared_ptr<Mesh> quad = PrimitiveMesh::Quad();
    // The quad faces -Z: a camera looking along +Z sees it the right way round.
    Matrix4x4 model = Matrix4x4::TRS(t.position(), rot, scale);
    out.Add({quad.get(), &MaterialFor(tex ? tex : Texture::White()), model, color, sortingOrder, false});
}

} // namespace furrow
