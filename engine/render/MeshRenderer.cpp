/*
 * Adds the object's MeshFilter mesh to the draw list, retrying the filter lookup until one is
 * found; without a filter or mesh it adds nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace furrow {

void MeshRenderer::Collect(const Camera&, DrawList& out) {
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    if (!filter_) return;
    Mesh* mesh = filter_->sharedMesh();
    if (!mesh) return;
    out.Add({mesh, &sharedMaterial(), transform().localToWorldMatrix(), color, sortingOrder, castShadows});
}

} // namespace furrow
