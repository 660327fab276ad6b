/*
 * Lets one car at a time into a junction through a map, shared by every guard, from junction to
 * holder; each guard also lists its own car's claims. MayDriveTo drops claims left behind, then
 * takes the junctions it needs all together or not at all. Reached marks a claim as passed,
 * without which MayDriveTo keeps it, and LetAllGo gives up whatever is left.
 */
#include "game/traffic/JunctionGuard.h"

#include "game/traffic/CarAI.h"
#include "game/traffic/Waypoint.h"

#include <algorithm>

namespace furrow {

namespace {

GameObject* JunctionOf(const GameObject* node) {
    const Waypoint* w = node ? node->GetComponent<Waypoint>() : nullptr;
    return w ? w->junction.get() : nullptr;
}

} // namespace

std::map<const GameObject*, Ref<CarAI>>& JunctionGuard::Holders() {
    static std::map<const GameObject*, Ref<CarAI>> holders;
    return holders;
}

void JunctionGuard::ResetClassState() { Holders().clear(); }

void JunctionGuard::Release(const CarAI& car, const GameObject* junction) {
    // By the entry itself: a car being switched off is no longer active.
    auto it = Holders().find(junction);
    // Another car may have taken the entry over while this one was inactive, so only the car's own
    // is erased.
    if (it != Holders().end() && it->second.get() == &car) Holders().erase(it);
}

const CarAI* JunctionGuard::HolderOf(const GameObject* junction) const {
    auto it = Holders().find(junction);
    // A holder that is gone or switched off counts as none, so its leftover entry can't block the
    // junction.
    if (it == Holders().end() || !it->second || !it->second->gameObject().activeInHierarchy()) return nullptr;
    return it->second.get();
}

std::vector<const GameObject*> JunctionGuard::heldJunctions() const {
    std::vector<const GameObject*> out;
    for (const Claim& c : claims_)
        if (c.junction) out.push_back(c.junction.get());
    return out;
}

bool JunctionGuard::Holds(const GameObject* junction) const {
    return std::any_of(claims_.begin(), claims_.end(),
                       [&](const Claim& c) { return c.junction.get() == junction; });
}

std::vector<GameObject*> JunctionGuard::JunctionsAhead(const GameObject* node) {
    std::vector<GameObject*> out;
    float run = 0;
    // The length is tested before each step, so the node that crosses the limit still counts: with
    // nodes 15 apart the run goes 15, 30, 45 and the third is the last looked at.
    for (const GameObject* n = node; n && run < kLookAhead;) {
        const Waypoint* w = n->GetComponent<Waypoint>();
        if (!w || w->possibleNodes.size() != 1 || !w->possibleNodes.front()) break;
        const GameObject* next = w->possibleNodes.front().get();
        run += Vector3::Distance(n->transform().position(), next->transform().position());
        if (GameObject* j = JunctionOf(next); j && std::find(out.begin(), out.end(), j) == out.end())
            out.push_back(j);
        n = next;
    }
    return out;
}

bool JunctionGuard::MayDriveTo(CarAI& car, const GameObject* node) {
    GameObject* here = JunctionOf(node);
    // Let go of what lies behind.
    const Vector3 at = car.transform().position();
    std::erase_if(claims_, [&](const Claim& c) {
        bool done = c.reached && c.junction.get() != here && Vector3::Distance(at, c.lastNode) > kClear;
        if (done) Release(car, c.junction.get());
        return done || !c.junction;
    });
    if (!here || Holds(here)) {
        waitingFor_ = nullptr;
        return true;
    }
    // This junction and those on the lane beyond it up to the next choice.
    std::vector<GameObject*> needed{here};
    for (GameObject* j : JunctionsAhead(node))
        if (j != here) needed.push_back(j);
    // All are checked before any is taken, so a refused car adds no claim that would hold up
    // others while it waits.
    for (GameObject* j : needed) {
        const CarAI* holder = HolderOf(j);
        if (holder && holder != &car) {
            waitingFor_ = j;
            return false;
        }
    }
    for (GameObject* j : needed) {
        if (Holds(j)) continue;
        Holders()[j] = &car;
        // The position is only a filler: lastNode is read once reached is true, and Reached sets
        // both.
        claims_.push_back({j, false, at});
    }
    waitingFor_ = nullptr;
    return true;
}

void JunctionGuard::Reached(const GameObject* node) {
    GameObject* j = JunctionOf(node);
    for (Claim& c : claims_)
        if (c.junction.get() == j) {
            c.reached = true;
            // With several nodes in one junction, the clearing distance runs from the latest one
            // reached.
            c.lastNode = node->transform().position();
        }
}

void JunctionGuard::LetAllGo(const CarAI& car) {
    for (const Claim& c : claims_)
        Release(car, c.junction.get());
    claims_.clear();
    waitingFor_ = nullptr;
}

} // namespace furrow
