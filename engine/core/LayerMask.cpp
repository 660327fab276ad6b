/*
 * Keeps one process-wide table of layer names, filled with the defaults on first use, and searches
 * it from layer 0 up. Renaming a layer affects later lookups, not masks already made.
 */
#include "engine/core/LayerMask.h"

namespace furrow {

namespace {
std::array<std::string, LayerMask::kCount> Defaults() {
    std::array<std::string, LayerMask::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
} // namespace

std::array<std::string, LayerMask::kCount>& LayerMask::Names() {
    static std::array<std::string, kCount> names = Defaults();
    return names;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match slot 3 of the
    // defaults.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : std::string{};
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // An unknown name becomes -1, for which Of gives 0, so it adds no bit. With the defaults,
    // "Water" and "UI" give 16 | 32 = 48.
    std::uint32_t mask = 0;
    for (auto n : names)
        mask |= Of(NameToLayer(n));
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetClassState() { Names() = Defaults(); }

} // namespace furrow
