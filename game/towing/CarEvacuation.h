#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/towing/EvacuationState.h"

namespace furrow {

class Rigidbody;

// A car the tow truck may take away: it follows the hitch while coupled,
// freezes where it stopped two seconds after it is let go, shows its halo
// while free and reports hard knocks.
class CarEvacuation : public Component {
public:
    static constexpr double kFreezeDelay = 2; // game seconds
    static constexpr double kBlockTime = 5;   // game seconds
    static constexpr const char* kTag = "CarToEvacuate";

    Ref<GameObject> halo;
    Ref<Rigidbody> rb; // taken when created
    Event<> CollisionHappened;
    bool block = false;

    template <class V> void Fields(V& v) {
        v("halo", halo);
        v("block", block);
    }
    template <class O> static void Operations(O& o) {
        o("ChangeState", &CarEvacuation::ChangeState);
        o("DamageBlocker", &CarEvacuation::DamageBlocker);
        o("State", &CarEvacuation::State);
    }

    EvacuationState State() const { return state_; }
    void ChangeState(EvacuationState newState);
    // Hard knocks go unreported for the next five seconds.
    void DamageBlocker();

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine Freeze();
    Routine Unblock();

    EvacuationState state_ = EvacuationState::Decoupled;
};

} // namespace furrow
