/*
 * Splits a camera's draw items into opaque and transparent lists and orders each for drawing. Add
 * only appends, so Sort has to run after the last one.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Material.h"

#include <algorithm>
#include <tuple>

namespace furrow {

void DrawList::Add(const DrawItem& item) {
    (item.material->transparent() ? transparent_ : opaque_).push_back(item);
}

void DrawList::Clear() {
    opaque_.clear();
    transparent_.clear();
}

void DrawList::Sort() {
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Near to far inside a batch, so hidden pixels fail the depth test early.
        return std::tuple(a.material->renderQueue, a.material, a.mesh, a.distance) <
               std::tuple(b.material->renderQueue, b.material, b.mesh, b.distance);
    });
    // Stable, so equal items keep the order they were added in; the negated distance puts 8 before
    // 3.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tuple(a.material->renderQueue, a.sortingOrder, -a.distance) <
               std::tuple(b.material->renderQueue, b.sortingOrder, -b.distance);
    });
}

} // namespace furrow
