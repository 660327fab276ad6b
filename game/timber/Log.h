#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// A log of a load: the moment it touches the ground the level is lost.
class Log : public Component {
public:
    static constexpr const char* kGround = "Terrain";

    template <class V> void Fields(V&) {}

    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace furrow
