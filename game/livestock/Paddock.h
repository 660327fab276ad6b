#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/WaterTanks.h"

#include <vector>

namespace furrow {

// The pig paddock: its pigs, the hay bales it swallows, and the breeding
// that turns hay, feed and water into more pigs.
class Paddock : public Component {
public:
    static constexpr const char* kHayTag = "hay";
    static constexpr const char* kTooMuchHay = "Слишком много сена";
    // What one birth takes from every feeder and from the tanks, and what
    // breeding needs of each.
    static constexpr float kBirthCost = 30;
    static constexpr int kBreedingHay = 3;
    static constexpr int kBreedingPigs = 2;
    static constexpr float kBreedEvery = 1; // game seconds

    Ref<Transform> waypoints;           // each child is a loop whose children are its waypoints in order
    Ref<Transform> spawnPoints;         // each child is a place where a pig can appear
    Ref<GameObject> pig;                // template of a pig
    std::vector<Ref<GameObject>> grass; // hay shown in the paddock, five objects per bale
    Ref<TextMesh> indicator;            // the hay label
    bool full = false;
    std::vector<Ref<GameObject>> pigsList;
    Ref<WaterTanks> waterTanks;
    std::vector<Ref<CowFeeder>> feeders; // the first decides whether there is feed enough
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
    // A new pig at a spawn point, on the farm's list of pigs; the count grows.
    void AddPig();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    template <class V> void Fields(V& v) {
        v("waypoints", waypoints);
        v("spawnPoints", spawnPoints);
        v("pig", pig);
        v("grass", grass);
        v("indicator", indicator);
        v("full", full);
        v("pigsList", pigsList);
        v("waterTanks", waterTanks);
        v("feeders", feeders);
        v("_haysMax", _haysMax);
        v("_pigsCount", _pigsCount);
        v("_hayCount", _hayCount);
    }
    template <class O> static void Operations(O& o) {
        o("PigsCount", &Paddock::PigsCount);
        o("SetPigsCount", &Paddock::SetPigsCount);
        o("HayCount", &Paddock::HayCount);
        o("SetHayCount", &Paddock::SetHayCount);
    }

private:
    static constexpr int kGrassPerBale = 5;

    bool CanBreed() const;
    void Breed();
    Routine Breeding();

    int _pigsCount = 0;
    int _hayCount = 0;
};

} // namespace furrow
