#pragma once
#include "engine/core/GameObject.h"

#include <cstdint>

namespace furrow {

// Clears the fog around the object it moves with, at the fog map's update
// interval; with a sight mask, obstacles on it hide what lies behind them.
class FogOfWarUnit : public Component {
public:
    float radius = 5;
    float _nextUpdate = 0;
    std::uint32_t lineOfSightMask = 0;

    template <class V> void Fields(V& v) {
        v("radius", radius);
        v("lineOfSightMask", lineOfSightMask);
    }

    // The active fog map's interval; 0 without one.
    static float updateFrequency();

    void Start() override;
    void Update() override;
};

} // namespace furrow
