#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// The load bed's volume: cargo that comes onto it rides along with it.
class LogTrigger : public Component {
public:
    static constexpr const char* kCargoTag = "Cargo";

    template <class V> void Fields(V&) {}

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace furrow
