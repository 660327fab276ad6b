#pragma once
#include "game/profile/FarmStore.h"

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

private:
    void StoreFarm(GameData& data) const;
    void StoreVehicles(const PlayerData& profile, GameData& data) const;
    void RestoreFarm(PlayerData& profile, const GameData& data) const;
    void RestoreObjects(PlayerData& profile, const GameData& data) const;

    GameManager& manager_;
};

} // namespace furrow
