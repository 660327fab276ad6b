#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace furrow {

// The on-foot controls: their canvas comes with this component and goes
// with it, and the stick and look pad stop taking touches.
class FirstPersonControllerGUI : public Component {
public:
    Ref<Image> joystick;
    Ref<Image> lookImage;
    Ref<GameObject> playerCanvas;

    template <class V> void Fields(V& v) {
        v("joystick", joystick);
        v("lookImage", lookImage);
        v("playerCanvas", playerCanvas);
    }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace furrow
