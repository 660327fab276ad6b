#pragma once
#include "engine/physics/Collider.h"

namespace furrow {

class Terrain;

// The collision surface of the Terrain on the same object.
class TerrainCollider : public Collider {
public:
    Terrain* terrain() const;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, Use use) const override;
    Vector3 ShapeOffset() const override;
    ShapeKey shapeKey() const override;
};

} // namespace furrow
