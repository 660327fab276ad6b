#pragma once
#include "engine/core/Component.h"
#include "engine/render/Environment.h"

namespace furrow {

// The scene's lighting settings; the first enabled one is in force.
class RenderSettings : public Component {
public:
    Environment settings;
    template <class V> void Fields(V& v) { settings.Fields(v); }

    // The settings in force in the current world (defaults when none).
    static Environment& Current();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace furrow
