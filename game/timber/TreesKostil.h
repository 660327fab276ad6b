#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// A group of trees that can be felled: each but the last gets a log lying
// at its foot and a zone where the winch rope goes round it.
class TreesKostil : public Component {
public:
    Ref<GameObject> log;          // template
    Ref<GameObject> treeRopeZone; // template

    template <class V> void Fields(V& v) {
        v("log", log);
        v("treeRopeZone", treeRopeZone);
    }

    void Start() override;

private:
    void FitEach(const GameObject& original, const char* name);
};

} // namespace furrow
