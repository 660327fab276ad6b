#pragma once
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicMaterial.h"

#include <LinearMath/btTransform.h>

#include <array>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace furrow {

class Rigidbody;
class PhysicsWorld;

// A shape that takes part in collisions and trigger events. A collider on an
// object with a Rigidbody, or below one, moves with that body (solid ones
// join its compound shape); any other collider is static.
class Collider : public Component, private TransformObserver {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(PhysicMaterial material);
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return body_; }
    // World-space box around the collider.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("isTrigger", isTrigger_);
        v("material", material_);
    }

protected:
    // Parameters that decide the shape; a change rebuilds it, however it was made.
    using ShapeKey = std::array<float, 8>;
    enum class Use { Static, Moving, Dynamic };

    // The shape in the collider's own frame, with the object's scale applied.
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, Use use) const = 0;
    // Offset of the shape's frame from the object origin, before scaling.
    virtual Vector3 ShapeOffset() const { return {}; }
    virtual ShapeKey shapeKey() const = 0;
    // Run-time edits take effect at the next physics step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    enum class Home { None, Static, Compound, BodyTrigger };
    // A static collider hears of its own moves instead of being polled.
    void TransformChanged(Transform& t) override;

    bool isTrigger_ = false;
    PhysicMaterial material_;

    // Kept by the physics world.
    Home home_ = Home::None;
    bool registered_ = false;
    bool dirty_ = false;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // static colliders and triggers
    btTransform localToBody_ = btTransform::getIdentity();
    ShapeKey builtKey_{};
    Vector3 builtScale_;
    Use builtUse_ = Use::Static;
    bool builtTrigger_ = false;
    PhysicMaterial builtMaterial_;
    unsigned seenVersion_ = 0;
    int seenLayer_ = 0;
    std::size_t staticIndex_ = 0;
    bool moved_ = false;
    PhysicsWorld* physics_ = nullptr;
};

} // namespace furrow
