#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/presentation/DayNightController.h"

#include <vector>

namespace furrow {

// Lamps that come on when night falls and go off when it ends.
class NightLights : public Component {
public:
    Ref<DayNightController> day;
    std::vector<Ref<Light>> lights;

    template <class V> void Fields(V& v) {
        v("day", day);
        v("lights", lights);
    }

    void Start() override;
    void OnDestroy() override;

private:
    void Apply();
};

} // namespace furrow
