#pragma once
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace furrow {

// The kinds of bot that may appear on one ground layer.
struct BotSet {
    Ref<GameObject> objectWithAllowedLayer; // its layer is the ground of this set
    std::vector<std::string> keys;          // pool keys of the kinds

    template <class V> void Fields(V& v) {
        v("objectWithAllowedLayer", objectWithAllowedLayer);
        v("keys", keys);
    }
};

} // namespace furrow
