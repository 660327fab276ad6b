#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/CharacterController.h"
#include "engine/nav/NavMeshPath.h"

#include <vector>

namespace furrow {

// A pig of the paddock: it walks one of the paddock's waypoint loops along
// navigation-mesh paths, in spells of idling and walking drawn at random.
class Pig : public Component {
public:
    enum class State { Idle = 0, Walk = 1 };
    friend constexpr EnumBounds<State> FieldEnumBounds(State) { return {State::Idle, State::Walk}; }

    // Spells last this many frames: from the first up to one less than the second.
    static constexpr int kShortestSpell = 100;
    static constexpr int kLongestSpell = 500;
    static constexpr float kTurnRate = 3;
    static constexpr float kCornerLead = 5;
    static constexpr float kGravity = -90;
    static constexpr const char* kWalkParameter = "walk";
    static constexpr float kGroundProbe = 0.1f;
    // Where a pig looks for room when it appears on another: rings of
    // places round its spawn place, each one pig wider.
    static constexpr int kClearRings = 4;
    static constexpr int kClearDirections = 8;
    static constexpr float kClearSnap = 0.3f;
    // A path is asked for again this near its next corner, or this many frames on.
    static constexpr float kCornerReach = 0.5f;
    static constexpr int kPathLifetime = 30;

    float GravityMult = 1;
    float Slip = 10; // how fast the walk turns toward the path
    float fallvelocity = 0;
    Vector3 moveDirection;
    Vector3 direction;
    Ref<Transform> Myself; // plays the walk; the pig itself when not set
    float Speed = 3;       // metres per second
    Vector3 targetPosition;
    int timethink = 0; // frames left in the spell
    State state = State::Idle;
    Ref<CharacterController> characterController;
    bool isDead = false;
    bool away = false;
    NavMeshPath nmp;
    int nextWayPoint = 0;
    Ref<Transform> moveTarget;
    float nextPointRadius = 0;
    float stoppingDistance = 0.5f; // this near counts as reaching a waypoint
    float remainingDistance = 0;
    std::vector<Ref<Transform>> wayPoints;
    Vector3 point; // where the pig heads for
    Ref<Transform> _parent;
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    void Start() override;
    void Update() override;

    template <class V> void Fields(V& v) {
        v("GravityMult", GravityMult);
        v("Slip", Slip);
        v("fallvelocity", fallvelocity);
        v("moveDirection", moveDirection);
        v("direction", direction);
        v("Myself", Myself);
        v("Speed", Speed);
        v("targetPosition", targetPosition);
        v("timethink", timethink);
        v("state", state);
        v("characterController", characterController);
        v("isDead", isDead);
        v("away", away);
        v("nextWayPoint", nextWayPoint);
        v("moveTarget", moveTarget);
        v("nextPointRadius", nextPointRadius);
        v("stoppingDistance", stoppingDistance);
        v("remainingDistance", remainingDistance);
        v("wayPoints", wayPoints);
        v("point", point);
        v("_parent", _parent);
        v("DistanceToGround", DistanceToGround);
        v("isGrounded", isGrounded);
    }

private:
    void StepClear();
    void Think();
    bool GroundCheck() const;
    bool PathOutOfDate(Vector3 here, Transform& target);
    void Patrol(float dt);

    Ref<Animator> animator_;    // on Myself, which plays the walk
    Ref<Transform> pathTarget_; // the waypoint nmp leads to
    int pathAge_ = 0;           // frames since nmp was asked for
};

} // namespace furrow
