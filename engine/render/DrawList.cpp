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
    // Batches too go near to far, by their nearest item: what stands on the
    // ground is drawn before the ground behind it, whose hidden pixels are
    // then never shaded.
    batches_.clear();
    for (std::size_t i = 0; i < opaque_.size();) {
        std::size_t end = i + 1;
        while (end < opaque_.size() && opaque_[end].mesh == opaque_[i].mesh &&
               opaque_[end].material == opaque_[i].material)
            ++end;
        batches_.emplace_back(i, end);
        i = end;
    }
    std::stable_sort(batches_.begin(), batches_.end(), [&](const auto& a, const auto& b) {
        const DrawItem &x = opaque_[a.first], &y = opaque_[b.first];
        return std::tuple(x.material->renderQueue, x.distance) <
               std::tuple(y.material->renderQueue, y.distance);
    });
    sorted_.clear();
    for (const auto& [begin, end] : batches_)
        sorted_.insert(sorted_.end(), opaque_.begin() + static_cast<std::ptrdiff_t>(begin),
                       opaque_.begin() + static_cast<std::ptrdiff_t>(end));
    opaque_.swap(sorted_);
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tuple(a.material->renderQueue, a.sortingOrder, -a.distance) <
               std::tuple(b.material->renderQueue, b.sortingOrder, -b.distance);
    });
}

} // namespace furrow
