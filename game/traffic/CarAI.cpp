#include "game/traffic/CarAI.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/BotController.h"
#include "game/traffic/Waypoint.h"

#include <algorithm>

namespace furrow {

namespace {

bool IsPlayerOrTrailer(const Collider& c) {
    const std::string& tag = c.gameObject().tag();
    return tag == "Player" || tag == "Trailer";
}

// What a hit belongs to: the body the collider moves with, or the collider's own object.
const Transform& HitTransform(const RaycastHit& hit) {
    return hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
}

} // namespace

void CarAI::Init() {
    curNode = FindStartNode();
    inCity = true;
    defSpeed = speed = citySpeed;
    // A car back from the pool starts afresh: the routines and trigger exits
    // it missed while switched off will never come.
    waitForMove = false;
    playerCloseToCar = false;
    preNode = nullptr;
    newNode = nullptr;
    carCollider = GetComponentInChildren<BoxCollider>();
    if (carCollider) carCollider->SetEnabled(false);
    Invoke([this] { SetBox(); }, kBoxDelay);
}

void CarAI::SetBox() {
    if (carCollider) carCollider->SetEnabled(true);
}

GameObject* CarAI::FindStartNode() const {
    BotController* bots = BotController::Instance();
    return bots ? bots->NearestNode(transform().position()) : nullptr;
}

void CarAI::UpdateSpeeds(bool inCityNow) {
    inCity = inCityNow;
    defSpeed = speed = inCityNow ? citySpeed : highWaySpeed;
}

bool CarAI::FindObstacle(const std::vector<RaycastHit>& hits, bool obstacle) {
    bool found = false;
    for (const RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        if (&HitTransform(hit) != &transform() && hit.collider->gameObject().tag() == "TrafficCar") {
            CarAI* other = hit.collider->GetComponentInParent<CarAI>();
            // Cars coming up to the junction this one is crossing wait their turn outside it.
            if (other && other != this && ComingInto(*other)) continue;
            trafficCar = other;
            if (other && other != this && !hit.collider->isTrigger()) {
                speed = 0;
                return true;
            }
        }
        if (IsPlayerOrTrailer(*hit.collider)) {
            speed = 0;
            found = true;
        }
    }
    return found || obstacle;
}

GameObject* CarAI::FindNewNode() {
    Waypoint* here = curNode ? curNode->GetComponent<Waypoint>() : nullptr;
    possibleNodes = here ? here->possibleNodes : std::vector<Ref<GameObject>>{};
    if (possibleNodes.empty()) {
        gameObject().SetActive(false);
        return preNode.get();
    }
    for (int draw = 0; draw < kDraws && !newNode; ++draw) {
        const Ref<GameObject>& pick =
            possibleNodes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(possibleNodes.size())))];
        if (dontBackTrack && pick == preNode) continue;
        newNode = pick;
    }
    preNode = curNode;
    return newNode.get();
}

void CarAI::Update() {
    if (playerCloseToCar) {
        speed = 0;
        return;
    }
    const Vector3 up = Vector3::up();
    const Vector3 at = transform().position();
    bool blocked = FindObstacle(ForwardHits(at + up), false);
    blocked = FindObstacle(
        Physics::RaycastAll(at + up + Vector3::forward(), transform().right(), kSideProbe, ProbeMask()),
        blocked);
    const bool held = AtRedLight();
    // Asked even at a red light: it lets go of the junctions the car has left behind.
    const bool mayGo = guard_.MayDriveTo(*this, curNode.get());
    if (held || !mayGo) {
        speed = 0;
        blocked = true;
    }
    if (!blocked && speed != defSpeed && !waitForMove) {
        waitForMove = true;
        StartRoutine(MoveCar());
    }
    if (!curNode) {
        gameObject().SetActive(false);
        return;
    }
    const Vector3 target = curNode->transform().position();
    const Vector3 toward = target - at;
    // A standing car does not turn on the spot: it would swing into the next lane.
    if (speed > 0 && toward.sqrMagnitude() > 1e-8f)
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(toward),
                                                  Time::deltaTime() * damping));
    if (toward.magnitude() > kReachDistance) {
        transform().SetPosition(at + transform().forward() * (speed * Time::deltaTime()));
        return;
    }
    if (held) return;
    guard_.Reached(curNode.get());
    const Waypoint* node = curNode->GetComponent<Waypoint>();
    if (node && doesActions && node->actionNode) StartRoutine(DoAction());
    curNode = FindNewNode();
    newNode = nullptr;
}

bool CarAI::AtRedLight() const {
    if (!curNode) return false;
    const Waypoint* node = curNode->GetComponent<Waypoint>();
    return node && node->trafficNode && node->redLight &&
           Vector3::Distance(curNode->transform().position(), transform().position()) <= kReachDistance;
}

std::uint32_t CarAI::ProbeMask() {
    // Only what the probes look for: traffic cars, the player's vehicles and
    // trailers, and whatever stands on the default layer; never the ground.
    return LayerMask::Of(0) | LayerMask::GetMask({"Player", "Vehicle", "Traffic"});
}

std::vector<RaycastHit> CarAI::ForwardHits(Vector3 from) const {
    // The middle ray, and one along each side of the car so that a car cut in
    // across a corner is seen too; all hits nearest first.
    const Vector3 ahead = transform().forward();
    std::vector<RaycastHit> hits = Physics::RaycastAll(from, ahead, kForwardProbe, ProbeMask());
    if (carCollider) {
        const float half = carCollider->size().x * 0.5f;
        for (float side : {-half, half}) {
            auto more =
                Physics::RaycastAll(from + transform().right() * side, ahead, kForwardProbe, ProbeMask());
            hits.insert(hits.end(), more.begin(), more.end());
        }
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    }
    return hits;
}

bool CarAI::ComingInto(const CarAI& other) const {
    for (const GameObject* junction : guard_.heldJunctions()) {
        const Vector3 toJunction = junction->transform().position() - other.transform().position();
        if (toJunction.magnitude() > kJunctionEdge &&
            Vector3::Dot(other.transform().forward(), toJunction) > 0)
            return true;
    }
    return false;
}

void CarAI::ResetClassState() { JunctionGuard::ResetClassState(); }

void CarAI::OnDisable() { guard_.LetAllGo(*this); }

void CarAI::OnTriggerEnter(Collider& other) {
    if (!IsPlayerOrTrailer(other)) return;
    playerCloseToCar = true;
}

void CarAI::OnTriggerExit(Collider& other) {
    if (IsPlayerOrTrailer(other)) playerCloseToCar = false;
}

Routine CarAI::MoveCar() {
    co_await WaitSeconds{kResumeDelay};
    speed = defSpeed;
    waitForMove = false;
}

Routine CarAI::DoAction() {
    speed = 0;
    co_await WaitSeconds{static_cast<double>(Random::Range(3, 12))};
    speed = kAfterActionSpeed;
}

} // namespace furrow
