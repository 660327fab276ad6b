#pragma once
#include "engine/render/Renderer.h"

namespace furrow {

class MeshFilter;

// Draws the object's MeshFilter mesh with the shared material and its tint.
class MeshRenderer : public Renderer {
public:
    template <class V> void Fields(V& v) { RendererFields(v); }
    void Collect(const Camera& camera, DrawList& out) override;

private:
    Ref<MeshFilter> filter_;
};

} // namespace furrow
