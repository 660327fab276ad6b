#pragma once
#include "engine/core/GameObject.h"

#include <vector>

namespace furrow {

// Scene objects switched on or off together around a task.
struct ObjectSet {
    std::vector<Ref<GameObject>> objects;

    template <class V> void Fields(V& v) { v("objects", objects); }

    // In list order; references that are empty or gone are skipped.
    void SetActive(bool active) const;
};

} // namespace furrow
