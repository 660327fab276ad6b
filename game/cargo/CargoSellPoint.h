#pragma once
#include "engine/core/Component.h"

namespace furrow {

// Where grain is sold: a loaded container pulled in is offered the sell
// button, which goes again when the container leaves.
class CargoSellPoint : public Component {
public:
    static constexpr const char* TAG = "Container";

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace furrow
