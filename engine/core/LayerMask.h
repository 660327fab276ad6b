/*
 * Translates between layer numbers, layer names and 32-bit masks, with the names held in one
 * shared table that can be changed and reset.
 */
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace furrow {

// The 32 named layers of the project and masks over them.
class LayerMask {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name); // -1 when unknown
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    static void ResetClassState();
    static constexpr std::uint32_t kAll = 0xffffffffu;
    // The range check comes first because shifting by a negative count or by 32 is undefined:
    // Of(5) is 32, Of(32) is 0.
    static constexpr std::uint32_t Of(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }

private:
    static std::array<std::string, kCount>& Names();
};

} // namespace furrow
