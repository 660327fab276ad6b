#include "game/livestock/Pig.h"

#include "engine/anim/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/livestock/Paddock.h"

#include <cmath>

namespace furrow {

void Pig::Start() {
    Transform* root = &transform();
    while (root->parent())
        root = root->parent();
    _parent = root;
    nmp = {};
    if (!Myself) Myself = &transform();
    animator_ = Myself->gameObject().GetComponent<Animator>();
    if (auto* paddock = gameObject().world().FindObjectOfType<Paddock>(); paddock && paddock->waypoints) {
        Transform& loops = *paddock->waypoints;
        if (loops.childCount() > 0) {
            Transform* loop = loops.GetChild(Random::Range(0, loops.childCount()));
            for (int i = 0; i < loop->childCount(); ++i)
                wayPoints.emplace_back(loop->GetChild(i));
        }
    }
    characterController = GetComponent<CharacterController>();
    StepClear();
}

// Pigs appear on a few spawn places, often on one another; a newcomer
// steps aside onto free walkable ground near its place, rather than being
// shoved out of the crowd at its first move, maybe through the fence.
void Pig::StepClear() {
    const CharacterController* controller = characterController.get();
    if (!controller) return;
    Physics::SyncTransforms();
    const std::uint32_t pigs = LayerMask::Of(gameObject().layer());
    const float r = controller->radius();
    auto crowded = [&](Vector3 at) {
        for (const Collider* c : Physics::OverlapSphere(at + controller->center(), r, pigs, false))
            if (!c->transform().IsChildOf(transform())) return true;
        return false;
    };
    const Vector3 start = transform().position();
    if (!crowded(start)) return;
    for (int ring = 1; ring <= kClearRings; ++ring)
        for (int k = 0; k < kClearDirections; ++k) {
            const float angle = (static_cast<float>(k) + 0.5f * static_cast<float>(ring % 2)) * 2 *
                                Mathf::PI / kClearDirections;
            const float reach = static_cast<float>(ring) * 2.2f * r;
            Vector3 at = start + Vector3{std::cos(angle), 0, std::sin(angle)} * reach;
            auto ground = NavMesh::SamplePosition(at, kClearSnap);
            if (!ground) continue;
            at = {ground->x, start.y, ground->z};
            if (crowded(at)) continue;
            transform().SetPosition(at);
            return;
        }
}

void Pig::Update() {
    const float dt = gameObject().world().deltaTime();
    Think();
    isGrounded = GroundCheck();
    Transform& t = transform();
    if (state == State::Walk) {
        // Level, so that a corner just below the pig does not tip it over.
        Vector3 ahead = point - t.position();
        ahead.y = 0;
        if (ahead.sqrMagnitude() > 1e-6f)
            t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(ahead), dt * kTurnRate));
        direction = (point - t.position()).normalized();
        moveDirection = Vector3::Lerp(moveDirection, direction, dt * Slip);
        Patrol(dt);
    } else {
        moveDirection = Vector3::zero();
    }
    if (animator_) animator_->SetBool(kWalkParameter, state == State::Walk);
    moveDirection.y = fallvelocity;
    if (CharacterController* controller = characterController.get();
        controller && controller->isActiveAndEnabled())
        controller->Move(moveDirection * Speed * dt);
    if (!isGrounded) fallvelocity += GravityMult * kGravity * dt;
}

void Pig::Think() {
    if (timethink > 0) {
        --timethink;
        return;
    }
    timethink = Random::Range(kShortestSpell, kLongestSpell);
    state = Random::Range(0, 2) == 0 ? State::Idle : State::Walk;
}

bool Pig::GroundCheck() const {
    const Collider* collider = GetComponent<Collider>();
    if (!collider) return false;
    if (const CharacterController* controller = characterController.get();
        controller && controller->isGrounded())
        return true;
    // Pigs are not ground, this one least of all.
    const std::uint32_t notPigs = Physics::kDefaultRaycastLayers & ~LayerMask::Of(gameObject().layer());
    return Physics::Raycast(collider->bounds().center, Vector3::down(), DistanceToGround + kGroundProbe,
                            notPigs, false)
        .has_value();
}

// The path's corners stay what they are while the pig walks towards the
// next one: a new path is needed for a new waypoint, at that corner, or
// after a while, in case other pigs pushed it aside.
bool Pig::PathOutOfDate(Vector3 here, Transform& target) {
    if (pathTarget_.get() != &target || nmp.corners.size() < 2 || ++pathAge_ >= kPathLifetime) return true;
    const Vector3 corner = nmp.corners[1];
    return Vector2::Distance({here.x, here.z}, {corner.x, corner.z}) <= kCornerReach;
}

void Pig::Patrol(float dt) {
    if (nmp.corners.size() >= 2) point = Vector3::Lerp(nmp.corners[1], nmp.corners[0], dt * kCornerLead);
    if (wayPoints.empty()) return;
    Transform* target = wayPoints[static_cast<std::size_t>(nextWayPoint)].get();
    if (!target) return;
    const Vector3 here = transform().position(), there = target->position();
    if (PathOutOfDate(here, *target)) {
        NavMesh::CalculatePath(here, there, nmp);
        pathTarget_ = target;
        pathAge_ = 0;
    }
    // Measured along the ground: how high a waypoint sits does not matter.
    remainingDistance = Vector2::Distance({here.x, here.z}, {there.x, there.z});
    if (remainingDistance <= stoppingDistance)
        nextWayPoint = (nextWayPoint + 1) % static_cast<int>(wayPoints.size());
}

} // namespace furrow
