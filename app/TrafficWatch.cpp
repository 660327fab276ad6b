/*
 * Checks the running traffic once a frame and keeps the first thing found wrong, with counts of
 * stops along the way. Start clears the results and takes a snapshot of the waypoint links and of
 * the number of cars; until it has run, EndFrame does nothing. From then on EndFrame numbers the
 * frame and measures the cars against that snapshot and against where they were when last seen.
 * Once a fault is stored EndFrame returns at once, so Summary goes on reporting the numbers as
 * they stood in the faulty frame.
 */
#include "app/TrafficWatch.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameflow/GameManager.h"
#include "game/traffic/BotController.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/Waypoint.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace furrow {

namespace {

// A box seen from above, so the second part of each vector is world z. The axes have unit length
// and the half sizes include the object's scale.
struct Box2 {
    Vector2 centre, axisX, axisZ;
    float halfX = 0, halfZ = 0;
};

Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

Box2 FootprintOf(const BoxCollider& box) {
    const Transform& t = box.transform();
    Vector3 scale = t.lossyScale();
    Box2 b;
    b.centre = Flat(t.TransformPoint(box.center()));
    b.axisX = Flat(t.right()).normalized();
    b.axisZ = Flat(t.forward()).normalized();
    // size() is in the object's own space and needs the scale; fabs because a mirrored object has
    // a negative scale, which would give a negative half size.
    b.halfX = box.size().x * std::fabs(scale.x) * 0.5f;
    b.halfZ = box.size().z * std::fabs(scale.z) * 0.5f;
    return b;
}

// Half the length of the box's shadow on a unit axis. With halfX 1 and halfZ 2, a box turned by 90
// degrees reaches 1 * 0 + 2 * 1 = 2 along world x.
float Reach(const Box2& b, Vector2 axis) {
    return b.halfX * std::fabs(Vector2::Dot(b.axisX, axis)) +
           b.halfZ * std::fabs(Vector2::Dot(b.axisZ, axis));
}

// Two rectangles are apart if their shadows are apart along the direction of one of their sides,
// so these four axes settle it. The >= lets boxes that only touch pass as apart.
bool Overlap(const Box2& a, const Box2& b) {
    for (Vector2 axis : {a.axisX, a.axisZ, b.axisX, b.axisZ})
        if (std::fabs(Vector2::Dot(b.centre - a.centre, axis)) >= Reach(a, axis) + Reach(b, axis))
            return false;
    return true;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // t is the nearest point's place along the segment, held to its ends. A link whose ends
    // coincide is measured as a point, as dividing by its length would fail.
    float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return Vector2::Distance(p, a + ab * t);
}

std::string Where(const CarAI& car) {
    Vector3 p = car.transform().position();
    std::ostringstream s;
    s << car.gameObject().name() << " at (" << p.x << ", " << p.z << ") heading "
      << car.transform().eulerAngles().y << " at " << car.speed << " m/s to "
      << (car.curNode ? car.curNode->path() : std::string("nowhere"));
    return s.str();
}

} // namespace

void TrafficWatch::Start() {
    on_ = true;
    frames_ = 0;
    fault_.clear();
    last_.clear();
    seen_.clear();
    mostOut_ = 0;
    worst_ = driven_ = 0;
    stops_.clear();
    redStops_ = greenGoes_ = actionPauses_ = 0;
    links_.clear();
    for (Waypoint* w : world_.FindObjectsOfType<Waypoint>())
        for (const Ref<GameObject>& next : w->possibleNodes)
            if (next) {
                Vector3 a = w->transform().position(), b = next->transform().position();
                links_.push_back({a.x, a.z, b.x, b.z});
            }
    pooled_ = static_cast<int>(world_.FindObjectsOfType<CarAI>(true).size());
}

void TrafficWatch::EndFrame() {
    if (!on_ || !fault_.empty()) return;
    ++frames_;
    Check();
}

// Later faults are dropped, those of the same frame too, so the order of the checks in Check
// decides which one is reported.
void TrafficWatch::Fault(const std::string& what) {
    if (fault_.empty()) fault_ = what;
}

void TrafficWatch::Check() {
    std::vector<std::pair<const CarAI*, Box2>> boxes;
    std::vector<const CarAI*> moved;
    for (CarAI* car : world_.FindObjectsOfType<CarAI>()) {
        Vector3 p = car->transform().position();
        Vector2 at = Flat(p);
        // Without links this stays at 1e9, far above kOffGraph, so a car on an empty graph is a
        // fault.
        float nearest = 1e9f;
        for (const Link& l : links_)
            nearest = std::min(nearest, SegmentDistance(at, {l.ax, l.az}, {l.bx, l.bz}));
        worst_ = std::max(worst_, nearest);
        if (nearest > kOffGraph)
            Fault(Where(*car) + " is " + std::to_string(nearest) + " m off the road's lanes");
        // A car met for the first time has no earlier position: it is stored, but counts neither
        // as driven nor as moved.
        auto [it, fresh] = last_.try_emplace(car, std::array<float, 3>{p.x, p.y, p.z});
        if (!fresh) {
            float step = Vector3::Distance({it->second[0], it->second[1], it->second[2]}, p);
            driven_ += step;
            if (step > 1e-3f) moved.push_back(car);
        }
        it->second = {p.x, p.y, p.z};
        if (std::find(seen_.begin(), seen_.end(), car) == seen_.end()) seen_.push_back(car);
        CheckStops(*car);
        if (car->carCollider && car->carCollider->enabled())
            boxes.push_back({car, FootprintOf(*car->carCollider)});
    }
    // j starts after i, so each pair is tested once and no car is tested against itself.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (Overlap(boxes[i].second, boxes[j].second))
                Fault(Where(*boxes[i].first) + " overlaps " + Where(*boxes[j].first));
    if (GameManager* game = GameManager::instance.get(); game && game->playerTransform)
        for (BoxCollider* part : game->playerTransform->gameObject().GetComponentsInChildren<BoxCollider>())
            if (!part->isTrigger())
                for (auto& [car, box] : boxes)
                    // A standing car the player runs into is the player's doing.
                    if (std::find(moved.begin(), moved.end(), car) != moved.end() &&
                        Overlap(box, FootprintOf(*part)))
                        Fault(Where(*car) + " drove into the player's vehicle");
    if (BotController* bots = BotController::Instance()) {
        mostOut_ = std::max(mostOut_, bots->SpawnedCount());
        if (bots->SpawnedCount() > bots->max_objects)
            Fault(std::to_string(bots->SpawnedCount()) + " bots out, more than " +
                  std::to_string(bots->max_objects));
    }
    int pooled = static_cast<int>(world_.FindObjectsOfType<CarAI>(true).size());
    if (pooled != pooled_)
        Fault("the pool's traffic went from " + std::to_string(pooled_) + " to " + std::to_string(pooled) +
              " cars");
}

// Compares the node the car makes for now with the one stored a frame ago. The test for driving on
// comes first, as it needs the old node and red flag that are overwritten below it.
void TrafficWatch::CheckStops(const CarAI& car) {
    Stop& stop = stops_[&car];
    // A car back from the pool starts afresh.
    if (stop.frame != frames_ - 1) stop = {};
    stop.frame = frames_;
    const GameObject* to = car.curNode.get();
    if (stop.node && stop.node != to) {
        // Red at the end of the last frame and still red: the car saw it red when it drove on.
        const Waypoint* passed = stop.node->GetComponent<Waypoint>();
        // A light that turned red only in this frame is no fault, since stop.red still holds the
        // last frame's value.
        if (stop.red && passed->redLight)
            Fault(Where(car) + " drove on through the red light at " + stop.node->path());
        else if (stop.held)
            ++greenGoes_;
        stop.held = false;
    }
    stop.node = to;
    const Waypoint* next = to ? to->GetComponent<Waypoint>() : nullptr;
    stop.red = next && next->trafficNode && next->redLight;
    // held makes a stop count once however many frames it lasts; it is cleared when the car makes
    // for another node.
    if (car.AtRedLight() && car.speed == 0 && !stop.held) {
        stop.held = true;
        ++redStops_;
    }
    const GameObject* left = car.preNode.get();
    const Waypoint* action = left ? left->GetComponent<Waypoint>() : nullptr;
    // pausedAt keeps one pause from counting on each frame. The distance leaves out a car standing
    // farther along the road, past the node it has left.
    if (car.doesActions && action && action->actionNode && car.speed == 0 && stop.pausedAt != left &&
        Vector3::Distance(left->transform().position(), car.transform().position()) <=
            CarAI::kReachDistance + 0.5f) {
        stop.pausedAt = left;
        ++actionPauses_;
    }
}

nlohmann::json TrafficWatch::Summary() const {
    return {{"on", on_},
            {"frames", frames_},
            {"fault", fault_},
            {"cars", seen_.size()},
            {"driven", std::round(driven_)},
            {"mostOut", mostOut_},
            {"offGraph", std::round(worst_ * 100) / 100},
            {"redStops", redStops_},
            {"greenGoes", greenGoes_},
            {"actionPauses", actionPauses_}};
}

} // namespace furrow
