#pragma once
#include "engine/core/GameObject.h"

#include <string>

namespace furrow {

// A garage's display model: the looks of a vehicle or trailer template (its
// meshes, in its own hierarchy and poses) built under this object when it is
// created, without the physics and game parts of the real one, so that a
// model in the garage never drives, collides or is taken for the farm's.
class DisplayModel : public Component {
public:
    std::string model; // the template's name

    template <class V> void Fields(V& v) { v("model", model); }

    void Awake() override;

private:
    void Mirror(const GameObject& from, GameObject& to);
};

} // namespace furrow
