#pragma once
#include "engine/core/GameObject.h"
#include "game/gameflow/CarEvents.h"

#include <string_view>

namespace furrow {

// A service area's trigger: what the player's vehicle gets when it drives in,
// and in mission mode a lit "Highlight" child where the mission needs it.
class CarInteraction : public Component {
public:
    CarEvents carStat = CarEvents::Refilling;
    static constexpr int refillValue = 100;
    static constexpr int repairValue = 100;
    static constexpr const char* playerTag = "Player";
    static constexpr const char* instrumentTag = "Instrument";
    bool _triggered = false;

    template <class V> void Fields(V& v) {
        v("carStat", carStat);
        v("_triggered", _triggered);
    }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // other: the collider of the player's vehicle that came in.
    void Act(Collider& other);
    static void Refill();
    static void Repair();
    // Whether the implement kind the fields controller last recorded has part in its name.
    bool Hitched(std::string_view part) const;
    void Show(const char* message) const;
    Routine Highlight();
};

} // namespace furrow
