#include "game/timber/TreesKostil.h"

#include "engine/core/World.h"

#include <vector>

namespace furrow {

void TreesKostil::Start() {
    if (log) FitEach(*log, "Log");
    if (treeRopeZone) FitEach(*treeRopeZone, "RopeZone");
}

void TreesKostil::FitEach(const GameObject& original, const char* name) {
    // The children as they stand now: the copies made here are not trees.
    std::vector<Transform*> trees;
    for (int i = 0; i + 1 < transform().childCount(); ++i)
        trees.push_back(transform().GetChild(i));
    for (Transform* tree : trees) {
        GameObject& copy =
            gameObject().world().Instantiate(original, tree->position(), Quaternion::Euler(-90, 0, 0), tree);
        copy.SetName(name);
    }
}

} // namespace furrow
