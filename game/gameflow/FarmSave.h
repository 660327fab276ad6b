#pragma once
#include "game/profile/FarmStore.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace furrow {

class GameManager;

// The free-ride farm in the save file: feeders, paddock and its pigs,
// trailers' loads, water tanks, the fields' cells, vehicle poses, bales,
// cut grass and feed packages. It walks the subsystems, so it sits above
// them beside the in-game controller that owns it.
class FarmSave final : public FarmStore {
public:
    explicit FarmSave(GameManager& manager) : manager_(manager) {}

    void Store(PlayerData& profile, GameData& data) override;
    void Restore(PlayerData& profile, const GameData& data) override;
    // The explored map the file held, onto the scene's fog once it is
    // started (the profile is restored before the fog is).
    void RestoreFog();

private:
    void StoreFarm(GameData& data) const;
    void StoreVehicles(const PlayerData& profile, GameData& data) const;
    void RestoreFarm(PlayerData& profile, const GameData& data) const;
    void RestoreObjects(PlayerData& profile, const GameData& data) const;

    GameManager& manager_;
    std::optional<std::vector<std::uint8_t>> fog_;
};

} // namespace furrow
