#pragma once
#include "engine/core/GameObject.h"
#include "game/missions/ObjectSet.h"

#include <vector>

namespace furrow {

// Switches designer-chosen objects on and off by level number.
class SetObjActiveOnLevel : public Component {
public:
    std::vector<Ref<GameObject>> setActiveObj; // by level number, entries may be empty
    std::vector<ObjectSet> setInactiveObj;     // by level number

    template <class V> void Fields(V& v) {
        v("setActiveObj", setActiveObj);
        v("setInactiveObj", setInactiveObj);
    }

    void Start() override;
};

} // namespace furrow
