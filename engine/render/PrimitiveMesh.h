#pragma once
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace furrow {

// Low-poly shapes, centred on the origin unless said otherwise:
// Cube 1x1x1; Sphere diameter 1; Cylinder and Capsule diameter 1, height 2;
// Cone base diameter 1 at y 0, tip at y 1; Plane 10x10 facing up; Quad 1x1
// facing -Z; Arrow from the origin to z 1.
class PrimitiveMesh {
public:
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int segments = 12, int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(int segments = 12);
    static std::shared_ptr<Mesh> Capsule(int segments = 12);
    static std::shared_ptr<Mesh> Cone(int segments = 12);
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Arrow();
    // A box of the given size whose faces are grids of cells about cellSize
    // across (at most kMaxCells a side), vertices shared within a face: a
    // surface that can be dented smoothly.
    static constexpr int kMaxCells = 64;
    static std::shared_ptr<Mesh> Box(Vector3 size, float cellSize);

    // One shared mesh per shape name (case-insensitive; "Box" is the cube),
    // nullptr for an unknown name.
    static std::shared_ptr<Mesh> Shared(const std::string& name);
    // One shared box per size and cell size; nullptr unless the name is the cube's.
    static std::shared_ptr<Mesh> SharedBox(const std::string& name, Vector3 size, float cellSize);
};

} // namespace furrow
