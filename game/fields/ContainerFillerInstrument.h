#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace furrow {

class CargoContainer;

// The combine's unloading tube: while a container stands under it and the
// combine holds grain, one unit pours across every 0.3 seconds.
class ContainerFillerInstrument : public Component {
public:
    static constexpr const char* CONTAINER_TAG = "Container";
    static inline const Tag kContainerTag{CONTAINER_TAG};
    static constexpr float kUnitPause = 0.3f; // game seconds

    Ref<ParticleSystem> particles; // the grain stream
    bool locker = false;           // set during the pause after a unit
    Ref<CargoContainer> container; // the one under the tube

    template <class V> void Fields(V& v) {
        v("particles", particles);
        v("locker", locker);
    }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void StopStream();
    void MoveUnit(CargoContainer& target);
    Routine Unlock();
};

} // namespace furrow
