#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>

namespace furrow {

enum class GameRegime : std::int32_t {
    Missions = 0, // numbered levels
    Free = 1,     // free ride
};
constexpr EnumBounds<GameRegime> FieldEnumBounds(GameRegime) {
    return {GameRegime::Missions, GameRegime::Free};
}

} // namespace furrow
