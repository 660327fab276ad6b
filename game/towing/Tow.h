#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// One contact tip of the tow hitch: the towable car it touches, if any.
class Tow : public Component {
public:
    Ref<GameObject> carToEvacuate;

    template <class V> void Fields(V&) {}

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace furrow
