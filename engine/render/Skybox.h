#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

#include <memory>

namespace furrow {

class Material;

// A sky for the scene's settings to show: a gradient from the ground to the
// horizon to the zenith, with stars when set, drawn by the sky shader with
// the SKYBOX keyword. Its "_Tint" is a grey at which 0.5 leaves the colours
// as they are. The object's name is the material's.
class Skybox : public Component {
public:
    Color top = Color::Hex(0x4f86c6);
    Color horizon = Color::Hex(0xd6e4ec);
    Color ground = Color::Hex(0x9aa58a);
    float stars = 0;

    template <class V> void Fields(V& v) {
        v("top", top);
        v("horizon", horizon);
        v("ground", ground);
        v("stars", stars);
    }

    // Made on first use, with the colours as they are then.
    const std::shared_ptr<Material>& material();

private:
    std::shared_ptr<Material> material_;
};

} // namespace furrow
