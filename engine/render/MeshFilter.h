#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace furrow {

// The mesh of an object: a built-in shape by name ("Cube", "Sphere",
// "Cylinder", "Capsule", "Cone", "Plane", "Quad", "Arrow") or one set in
// code. mesh() gives this object its own copy to change (deformation);
// sharedMesh() is the one every user of the shape draws. A cube with a
// cell size is a box of that size made of a grid of cells, for surfaces that
// dent (its object unscaled, so distances on it are metres).
class MeshFilter : public Component {
public:
    std::string shape = "Cube";
    Vector3 size{1, 1, 1};
    float cellSize = 0;
    template <class V> void Fields(V& v) {
        v("mesh", shape);
        v("size", size);
        v("cellSize", cellSize);
    }

    Mesh* sharedMesh();
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    Mesh& mesh();
    const std::shared_ptr<Mesh>& sharedMeshPtr() {
        sharedMesh();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    std::string resolved_;
    Vector3 resolvedSize_;
    float resolvedCell_ = 0;
    bool custom_ = false, instance_ = false;
};

} // namespace furrow
