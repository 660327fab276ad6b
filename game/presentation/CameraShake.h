#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/presentation/Noise.h"

namespace furrow {

// A hand-held wobble: a slow wide drift and a quick small one, in the
// object's x and y about where it started.
class CameraShake : public Component {
public:
    float bigRadius = 3, bigSpeed = 0.5f;
    float smallRadius = 0.5f, smallSpeed = 2;
    Vector3 initPos;

    template <class V> void Fields(V& v) {
        v("bigRadius", bigRadius);
        v("bigSpeed", bigSpeed);
        v("smallRadius", smallRadius);
        v("smallSpeed", smallSpeed);
    }

    void Start() override;
    void Update() override;

private:
    Noise bigX_{0}, bigY_{0}, smallX_{0}, smallY_{0};
};

} // namespace furrow
