#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "game/traffic/JunctionGuard.h"

#include <cstdint>
#include <vector>

namespace furrow {

class BoxCollider;

// A traffic car: drives itself from waypoint to waypoint at its own speed,
// moved along its forward axis without forces, choosing a random successor
// at each node, stopping behind other traffic cars and before the player,
// pausing at action nodes and waiting at red lights.
class CarAI : public Component {
public:
    static constexpr float kReachDistance = 3;    // a node this close is reached
    static constexpr float kForwardProbe = 10;    // length of the look ahead
    static constexpr float kSideProbe = 1.7f;     // length of the look to the right
    static constexpr float kResumeDelay = 2;      // seconds of clear road before cruising again
    static constexpr float kBoxDelay = 1;         // seconds without a solid box after being placed
    static constexpr float kAfterActionSpeed = 2; // crawl after a pause
    static constexpr int kDraws = 10;             // tries at a successor that is not the node just left
    static constexpr float kJunctionEdge = 5;     // cars waiting for a junction stand farther out

    Event<CarAI*> OnDestroy;
    Event<CarAI*> OnDetached;
    Event<CarAI*> OnAttached;
    float speed = 0.04f;
    float citySpeed = 8;
    float highWaySpeed = 14;
    float damping = 6;
    bool inCity = true;
    std::vector<Ref<GameObject>> possibleNodes;
    Ref<GameObject> curNode;
    Ref<GameObject> preNode;
    Ref<GameObject> newNode;
    bool doesActions = false;
    bool dontBackTrack = false;
    bool dontDestroy = false;
    float defSpeed = 0;
    bool waitForMove = false;
    Ref<CarAI> trafficCar;
    bool playerCloseToCar = false;
    Ref<BoxCollider> carCollider;

    template <class V> void Fields(V& v) {
        v("speed", speed);
        v("citySpeed", citySpeed);
        v("highWaySpeed", highWaySpeed);
        v("damping", damping);
        v("inCity", inCity);
        v("doesActions", doesActions);
        v("dontBackTrack", dontBackTrack);
        v("dontDestroy", dontDestroy);
        v("defSpeed", defSpeed);
        v("waitForMove", waitForMove);
        v("playerCloseToCar", playerCloseToCar);
        v("curNode", curNode);
        v("preNode", preNode);
    }
    template <class O> static void Operations(O& o) {
        o("Init", &CarAI::Init);
        o("UpdateSpeeds", &CarAI::UpdateSpeeds);
    }

    // Called by the bot controller once it has placed the car.
    void Init();
    void SetBox();
    // The bot controller's node nearest the car; the earlier one on a tie.
    GameObject* FindStartNode() const;
    void UpdateSpeeds(bool inCityNow);
    // Stops the car for a traffic car or the player among the hits; true when
    // the way is blocked or obstacle was already true.
    bool FindObstacle(const std::vector<RaycastHit>& hits, bool obstacle);
    GameObject* FindNewNode();
    // Come up to a red light: the car stands before it until it turns green.
    bool AtRedLight() const;

    // Junctions are crossed by one car at a time.
    const JunctionGuard& guard() const { return guard_; }
    static void ResetClassState();

    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    std::vector<RaycastHit> ForwardHits(Vector3 from) const;
    static std::uint32_t ProbeMask();
    Routine MoveCar();
    Routine DoAction();
    // A car outside the junction this one crosses and facing into it: it waits its turn.
    bool ComingInto(const CarAI& other) const;

    JunctionGuard guard_;
};

} // namespace furrow
