#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// Marks where the container trailer's feed package is unloaded.
class UnloadingArea : public Component {
public:
    Ref<GameObject> feedPackage;

    template <class V> void Fields(V& v) { v("feedPackage", feedPackage); }
};

} // namespace furrow
