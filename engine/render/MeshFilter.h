#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace furrow {

// The mesh of an object: a built-in shape by name ("Cube", "Sphere",
// "Cylinder", "Capsule", "Cone", "Plane", "Quad", "Arrow") or one set in
// code. mesh() gives this object its own copy to change (deformation);
// sharedMesh() is the one every user of the shape draws.
class MeshFilter : public Component {
public:
    std::string shape = "Cube";
    template <class V> void Fields(V& v) { v("mesh", shape); }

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
    bool custom_ = false, instance_ = false;
};

} // namespace furrow
