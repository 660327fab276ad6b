/*
 * Resolves an object's mesh lazily from its shape fields, until a mesh set in code or a private
 * copy takes over.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/PrimitiveMesh.h"

namespace furrow {

Mesh* MeshFilter::sharedMesh() {
    // Compares with the values last resolved, so field edits take effect on the next call; once
    // custom_ is set they are ignored.
    if (!custom_ && (!mesh_ || resolved_ != shape || resolvedSize_ != size || resolvedCell_ != cellSize)) {
        mesh_ = cellSize > 0 ? PrimitiveMesh::SharedBox(shape, size, cellSize) : PrimitiveMesh::Shared(shape);
        resolved_ = shape;
        resolvedSize_ = size;
        resolvedCell_ = cellSize;
        instance_ = false;
    }
    return mesh_.get();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    custom_ = true;
    instance_ = false;
}

Mesh& MeshFilter::mesh() {
    Mesh* shared = sharedMesh();
    if (!instance_) {
        mesh_ = shared ? std::make_shared<Mesh>(*shared) : std::make_shared<Mesh>();
        if (shared) mesh_->name = shared->name + " (Instance)";
        // Setting custom_ too stops sharedMesh from replacing the copy.
        custom_ = instance_ = true;
    }
    return *mesh_;
}

} // namespace furrow
