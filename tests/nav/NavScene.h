#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace furrow::testing {

// A terrain of size x size metres from corner, with a point every metre;
// height(x, z) gives metres above the corner at each point.
inline Terrain& MakeGround(World& w, Vector3 corner, int size,
                           const std::function<float(float x, float z)>& height = {}) {
    GameObject& go = w.CreateObject("Ground");
    go.transform().SetPosition(corner);
    auto& t = go.AddComponent<Terrain>();
    int n = size + 1;
    std::vector<float> metres(static_cast<std::size_t>(n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            metres[static_cast<std::size_t>(z * n + x)] =
                height ? height(static_cast<float>(x), static_cast<float>(z)) : 0;
    float top = std::max(*std::max_element(metres.begin(), metres.end()), 1.0f);
    for (float& h : metres)
        h /= top;
    t.SetResolution(n);
    t.SetSize({static_cast<float>(size), static_cast<float>(size)});
    t.SetHeightScale(top);
    t.SetHeights(std::move(metres));
    go.AddComponent<TerrainCollider>();
    return t;
}

// A static box whose bottom face is centred on footCentre.
inline GameObject& MakeBlock(World& w, const char* name, Vector3 footCentre, Vector3 size, int layer = 0) {
    GameObject& go = w.CreateObject(name);
    go.transform().SetPosition(footCentre + Vector3{0, size.y * 0.5f, 0});
    go.SetLayer(layer);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
}

inline NavMeshSurface& MakeSurface(World& w, Vector3 center, Vector3 size) {
    GameObject& go = w.CreateObject("Surface");
    go.transform().SetPosition(center);
    auto& s = go.AddComponent<NavMeshSurface>();
    s.SetSize(size);
    return s;
}

// Whether the segment a-b passes over the rectangle lo-hi on the ground plane.
inline bool CrossesFootprint(Vector3 a, Vector3 b, Vector3 lo, Vector3 hi) {
    float t0 = 0, t1 = 1;
    for (int axis : {0, 2}) {
        float d = b[axis] - a[axis];
        if (std::fabs(d) < 1e-6f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float u = (lo[axis] - a[axis]) / d, v = (hi[axis] - a[axis]) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

// One fixed step per frame.
inline void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i)
        w.Frame(0.02);
}

} // namespace furrow::testing
