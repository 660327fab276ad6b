#pragma once
#include "engine/core/Component.h"
#include "engine/render/Environment.h"
#include "engine/render/Skybox.h"

namespace furrow {

// The scene's lighting settings; the first enabled one is in force. A
// skybox set here is the sky the scene starts with.
class RenderSettings : public Component {
public:
    Environment settings;
    Ref<Skybox> skybox;
    template <class V> void Fields(V& v) {
        settings.Fields(v);
        v("skybox", skybox);
    }

    // The settings in force in the current world (defaults when none).
    static Environment& Current();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace furrow
