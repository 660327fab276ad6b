#pragma once
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/Bounds.h"

#include <cstdint>
#include <memory>

namespace furrow {

// A walkable area, such as a paddock: at start it builds a navigation mesh
// from the terrain and the static colliders inside its box, on the layers
// of its mask. Moving colliders (under a Rigidbody) are left out. Changed
// fields and moved obstacles take effect at the next Build.
class NavMeshSurface : public Component {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; }
    const NavMeshBuilder::Settings& settings() const { return settings_; }
    void SetSettings(const NavMeshBuilder::Settings& s) { settings_ = s; }
    std::uint32_t layerMask() const { return layerMask_; }
    void SetLayerMask(std::uint32_t mask) { layerMask_ = mask; }

    // The box searched, in world space: the object's position plus center,
    // neither rotated nor scaled.
    Bounds area() const;
    // Builds the mesh from what is in the area now; false, with the reason
    // logged, when nothing there is walkable (the old mesh is dropped).
    bool Build();
    // Null until a build succeeds.
    const NavMeshData* data() const { return data_.get(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("center", center_);
        v("size", size_);
        v("agentRadius", settings_.agentRadius);
        v("agentHeight", settings_.agentHeight);
        v("maxClimb", settings_.maxClimb);
        v("maxSlope", settings_.maxSlope);
        v("cellSize", settings_.cellSize);
        v("cellHeight", settings_.cellHeight);
        v("layerMask", layerMask_);
    }
    template <class O> static void Operations(O& o) { o("Build", &NavMeshSurface::Build); }

private:
    void Collect(NavMeshBuilder& builder) const;

    Vector3 center_;
    Vector3 size_{20, 10, 20};
    NavMeshBuilder::Settings settings_;
    std::uint32_t layerMask_ = LayerMask::kAll;
    std::unique_ptr<NavMeshData> data_;
};

} // namespace furrow
