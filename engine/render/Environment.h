#pragma once
#include "engine/math/Color.h"

#include <memory>

namespace furrow {

class Material;

// Scene lighting: ambient light, distance fog and the sky. The sky is a
// gradient from the three colours unless a skybox material is set.
struct Environment {
    Color ambientLight = Color::Hex(0x7d8aa0);
    bool fog = true;
    Color fogColor = Color::Hex(0xc9d6df);
    // Exponential squared: visibility exp(-(density * distance)^2).
    float fogDensity = 0.006f;
    Color skyTop = Color::Hex(0x4f86c6);
    Color skyHorizon = Color::Hex(0xd6e4ec);
    Color skyGround = Color::Hex(0x9aa58a);
    float shadowDistance = 90;
    float shadowStrength = 0.75f;
    std::shared_ptr<Material> skybox;

    template <class V> void Fields(V& v) {
        v("ambientLight", ambientLight);
        v("fog", fog);
        v("fogColor", fogColor);
        v("fogDensity", fogDensity);
        v("skyTop", skyTop);
        v("skyHorizon", skyHorizon);
        v("skyGround", skyGround);
        v("shadowDistance", shadowDistance);
        v("shadowStrength", shadowStrength);
    }
};

} // namespace furrow
