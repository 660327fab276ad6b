#include "engine/physics/TerrainCollider.h"

#include "engine/core/GameObject.h"
#include "engine/data/Log.h"
#include "engine/physics/Terrain.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

namespace furrow {

namespace {

// Bullet reads the heights in place; the shape keeps its own copy, so that
// editing the terrain never leaves it pointing at freed memory.
struct HeightData {
    std::vector<float> heights;
};

struct OwningHeightfield : private HeightData, public btHeightfieldTerrainShape {
    OwningHeightfield(std::vector<float> h, int n, float lo, float hi)
        : HeightData{std::move(h)}, btHeightfieldTerrainShape(n, n, heights.data(), lo, hi, 1, false) {}
};

// Bullet wants some thickness even for flat ground.
float TopOf(const Terrain& t) { return std::max(t.maxHeight(), t.minHeight() + 1e-3f); }

} // namespace

Terrain* TerrainCollider::terrain() const { return GetComponent<Terrain>(); }

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(Vector3, Use) const {
    const Terrain* t = terrain();
    if (!t) {
        Log::Warning("terrain collider on \"" + gameObject().name() + "\" has no Terrain beside it");
        return std::make_unique<btEmptyShape>();
    }
    auto shape =
        std::make_unique<OwningHeightfield>(t->heightsInMetres(), t->resolution(), t->minHeight(), TopOf(*t));
    Vector2 cell = t->cellSize();
    shape->setLocalScaling(btVector3(cell.x, 1, cell.y));
    shape->buildAccelerator();
    return shape;
}

// Bullet centres the grid on its bounding box.
Vector3 TerrainCollider::ShapeOffset() const {
    const Terrain* t = terrain();
    if (!t) return {};
    return {t->size().x * 0.5f, (t->minHeight() + TopOf(*t)) * 0.5f, t->size().y * 0.5f};
}

Collider::ShapeKey TerrainCollider::shapeKey() const {
    const Terrain* t = terrain();
    if (!t) return {};
    return {static_cast<float>(t->version()),
            static_cast<float>(t->resolution()),
            t->size().x,
            t->size().y,
            0,
            0,
            0,
            0};
}

} // namespace furrow
