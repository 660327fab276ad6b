#pragma once

namespace furrow {

struct GameData;
class PlayerData;

// What the profile asks of the farm of the running scene when it writes and
// reads the save file. The farm lives above the profile, so the profile
// knows it only through this; the in-game controller plugs one in.
class FarmStore {
public:
    // The live farm into data. Farm values of objects the scene lacks are
    // already in data, as the file held them, and stay.
    virtual void Store(PlayerData& profile, GameData& data) = 0;
    // The farm of the scene as data holds it, after the profile took its part.
    virtual void Restore(PlayerData& profile, const GameData& data) = 0;

protected:
    ~FarmStore() = default;
};

} // namespace furrow
