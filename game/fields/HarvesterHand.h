#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace furrow {

// A sensor that notices a tree within reach of the combine's grab.
class HarvesterHand : public Component {
public:
    static constexpr const char* kTreeTag = "Tree";

    bool treeCaptured = false;
    Event<> HandStateChanged;
    Ref<GameObject> tree;

    template <class V> void Fields(V& v) {
        v("treeCaptured", treeCaptured);
        v("tree", tree);
    }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace furrow
