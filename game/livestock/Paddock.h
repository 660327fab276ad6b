#pragma once
#include "engine/core/GameObject.h"

#include <vector>

namespace furrow {

// The pig paddock: its pigs, its hay bales and where new pigs appear.
class Paddock : public Component {
public:
    Ref<Transform> spawnPoints;         // each child is a place where a pig can appear
    Ref<GameObject> pig;                // template of a pig
    std::vector<Ref<GameObject>> grass; // hay shown in the paddock, five objects per bale
    int _haysMax = 5;

    // Plain: nothing else happens when the count is written.
    int PigsCount() const { return _pigsCount; }
    void SetPigsCount(int value) { _pigsCount = value; }
    int HayCount() const { return _hayCount; }
    // More than _haysMax bales are not kept; the hay shown follows the count.
    void SetHayCount(int value);

    // A copy of the pig template at a random spawn point, or null when the
    // paddock has no template or no spawn point.
    GameObject* SpawnPig();

    template <class V> void Fields(V& v) {
        v("spawnPoints", spawnPoints);
        v("pig", pig);
        v("grass", grass);
        v("_haysMax", _haysMax);
        v("_pigsCount", _pigsCount);
        v("_hayCount", _hayCount);
    }

private:
    static constexpr int kGrassPerBale = 5;

    int _pigsCount = 0;
    int _hayCount = 0;
};

} // namespace furrow
