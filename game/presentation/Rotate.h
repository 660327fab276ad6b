#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace furrow {

// Spins the object about the y axis at 100 degrees a second.
class Rotate : public Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    void Start() override;
    void Update() override;

private:
    Vector3 angles_;
};

} // namespace furrow
