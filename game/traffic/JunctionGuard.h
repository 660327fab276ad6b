#pragma once
#include "engine/core/GameObject.h"

#include <map>
#include <vector>

namespace furrow {

class CarAI;

// One traffic car's claims on junctions and sharp corners, which cars take
// one at a time. Before driving to a node in a junction the car claims it
// together with every junction on the lane that follows without a choice,
// so that it never stops in one while waiting for the next; a claim is let
// go once the car is clear of the junction's last node it passed.
class JunctionGuard {
public:
    static constexpr float kClear = 8;      // metres past a junction's last node before it is let go
    static constexpr float kLookAhead = 40; // how far along the lane ahead claims are taken together

    // Whether the car may drive on to node; claims what it needs when it may.
    bool MayDriveTo(CarAI& car, const GameObject* node);
    // The car reached node: claims on its junction are let go from here on.
    void Reached(const GameObject* node);
    void LetAllGo(const CarAI& car);
    bool Holds(const GameObject* junction) const;
    bool holdsAny() const { return !claims_.empty(); }
    // The first junction held, and the one the car waits for, or null.
    GameObject* held() const { return claims_.empty() ? nullptr : claims_.front().junction.get(); }
    GameObject* waitingFor() const { return waitingFor_.get(); }
    const CarAI* HolderOf(const GameObject* junction) const;
    std::vector<const GameObject*> heldJunctions() const;

    // The junctions on the lane after node up to its next choice, nearest first.
    static std::vector<GameObject*> JunctionsAhead(const GameObject* node);
    static void ResetClassState();
    // Every junction held and its holder.
    static const std::map<const GameObject*, Ref<CarAI>>& holders() { return Holders(); }

private:
    struct Claim {
        Ref<GameObject> junction;
        bool reached = false;
        Vector3 lastNode;
    };
    std::vector<Claim> claims_;
    Ref<GameObject> waitingFor_;
    static std::map<const GameObject*, Ref<CarAI>>& Holders();
    static void Release(const CarAI& car, const GameObject* junction);
};

} // namespace furrow
