#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

#include <utility>
#include <vector>

namespace furrow {

class Mesh;
class Material;

// What renderers hand the renderer for one camera: a mesh with a material
// at a pose, tinted. Equal mesh and material pairs are drawn instanced.
struct DrawItem {
    Mesh* mesh;
    Material* material;
    Matrix4x4 model;
    Color tint;
    int sortingOrder = 0;
    bool castShadows = true;
    // Set by the renderer for sorting and culling.
    float distance = 0;
};

// The draw items of one camera, split into opaque and transparent ones.
class DrawList {
public:
    void Add(const DrawItem& item);
    void Clear();
    std::vector<DrawItem>& opaque() { return opaque_; }
    std::vector<DrawItem>& transparent() { return transparent_; }
    // Opaque in batches of one material and mesh, batches and the items in
    // each near to far (long batches, early depth rejection);
    // transparent by queue, sorting order, then far to near.
    void Sort();

private:
    std::vector<DrawItem> opaque_, transparent_, sorted_;
    // Each batch's first and one-past-last item, while sorting.
    std::vector<std::pair<std::size_t, std::size_t>> batches_;
};

} // namespace furrow
