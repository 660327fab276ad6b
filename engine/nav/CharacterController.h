#pragma once
#include "engine/core/Component.h"

#include <memory>
#include <optional>

class btCapsuleShape;
class btCollisionObject;

namespace furrow {

class PhysicsWorld;
class Terrain;

// Bits of what a CharacterController touched during its last move.
struct CollisionFlags {
    static constexpr int None = 0, Sides = 1, Above = 2, Below = 4;
};

// An upright capsule moved by the game, not by forces: it slides along
// solid colliders, steps onto ledges up to stepOffset, stands on the
// terrain's height grid and will not climb terrain steeper than
// slopeLimit. Other bodies do not collide with it.
class CharacterController : public Component {
public:
    CharacterController();
    ~CharacterController() override;

    // Moves by motion metres (gravity included, if wanted) and returns the
    // CollisionFlags met. A disabled controller does not move.
    int Move(Vector3 motion);
    // Touching the ground at the end of the last move.
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // The last move's displacement over the frame's delta time.
    Vector3 velocity() const { return velocity_; }

    // Offset of the capsule's middle from the object's position, in world axes.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    // End to end, the caps included.
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float s) { stepOffset_ = s; }
    // Degrees.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // The gap kept from surfaces, so that the next move starts clear of them.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float w) { skinWidth_ = w; }

    template <class V> void Fields(V& v) {
        v("center", center_);
        v("radius", radius_);
        v("height", height_);
        v("stepOffset", stepOffset_);
        v("slopeLimit", slopeLimit_);
        v("skinWidth", skinWidth_);
    }

private:
    struct Hit {
        float distance;
        Vector3 normal;
        Vector3 point;
    };
    void MakeShape();
    std::optional<Hit> Sweep(PhysicsWorld& physics, Vector3 from, Vector3 motion) const;
    Vector3 PushOut(PhysicsWorld& physics, Vector3 c);
    // Moves up as far as it can; gives the distance.
    float Rise(PhysicsWorld& physics, Vector3& c, float distance);
    Vector3 Slide(PhysicsWorld& physics, Vector3 c, Vector3 motion);
    // Lands on a collider within distance + snap; gives the height touched.
    std::optional<float> Descend(PhysicsWorld& physics, Vector3& c, float distance, float snap);
    Vector3 Travel(PhysicsWorld& physics, Vector3 c, Vector3 side, float rise, float fall, float step,
                   float snap, bool& stepTooHigh);
    Vector3 SurfaceAt(PhysicsWorld& physics, const Hit& hit, Vector3 c) const;
    void StandOnTerrain(Vector3& c, float snap);
    Vector3 KeepOffSteepTerrain(Vector3 c, Vector3 side);
    const Terrain* TerrainUnder(Vector3 p);
    int Classify(Vector3 normal) const;
    bool Walkable(Vector3 normal) const;
    float halfHeight() const;

    Vector3 center_{0, 1, 0};
    float radius_ = 0.5f;
    float height_ = 2;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45;
    float skinWidth_ = 0.02f;

    bool grounded_ = false;
    int flags_ = CollisionFlags::None;
    Vector3 velocity_;
    std::unique_ptr<btCapsuleShape> shape_;
    std::unique_ptr<btCollisionObject> probe_; // for overlap tests; never in the world
    float shapeRadius_ = -1, shapeHeight_ = -1;
    Ref<Terrain> terrain_;
    long terrainSearchFrame_ = -1;
};

} // namespace furrow
