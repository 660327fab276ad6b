#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/livestock/CowFeeder.h"
#include "game/profile/TrailerRecord.h"
#include "game/profile/TraktorInstrumentType.h"

#include <string>
#include <vector>

namespace furrow {

class Package;

// The feed mixer wagon: two hay bales and one sack of feed stuff go in
// through its loading zone, each raising it one stage (30, 60, 100 %), and
// in a feeder area it empties itself into the cow feeders, 10 points every
// 5 seconds.
class KUHN : public Component {
public:
    static constexpr const char* POPUP_FULL_TRAILER = "Trailer is full!";
    static constexpr const char* kOverloadMessage = "Use two hay bales for one sack of feed stuff.";
    static constexpr const char* kFeederAreaTag = "feederArea";
    static constexpr float kUnloadStep = 10; // filling units per step
    static constexpr float kUnloadEvery = 5; // game seconds

    TraktorInstrumentType type = TraktorInstrumentType::Mixer;
    bool full = false; // holds feed it may unload
    Ref<TextMesh> indicator;
    int _maxHayCapacity = 2;
    int _maxFeedCapacity = 1;
    bool filling = false; // unloading into the feeders
    std::vector<Ref<CowFeeder>> cowFeeders;
    Ref<Transform> lowerLevel; // the fill layers of stages 1, 2 and 3
    Ref<Transform> MiddleLevel;
    Ref<Transform> upperLevel;

    // Hands a touching bale or sack to the mixer; a load it has no room for
    // is refused with a message and stays where it is.
    void Upload(Package& package);

    float FillingLevel() const { return _fillingLevel; }
    // The label follows; a level of 0 or less stops unloading and empties.
    void SetFillingLevel(float value);
    int HayCount() const { return _hayCount; }
    // More than two bales are refused; each accepted write is one stage more.
    void SetHayCount(int value);
    int FeedCount() const { return _feedCount; }
    // More than one sack is refused; an accepted write is one stage more.
    void SetFeedCount(int value);
    int MaxCapacity() const;

    // "type" in a scene file names the component, so the kind goes by another key.
    template <class V> void Fields(V& v) {
        v("trailerType", type);
        v("full", full);
        v("indicator", indicator);
        v("_hayCount", _hayCount);
        v("_feedCount", _feedCount);
        v("_maxHayCapacity", _maxHayCapacity);
        v("_maxFeedCapacity", _maxFeedCapacity);
        v("_count", _count);
        v("_fillingLevel", _fillingLevel);
        v("filling", filling);
        v("_inTrigger", _inTrigger);
        v("cowFeeders", cowFeeders);
        v("lowerLevel", lowerLevel);
        v("MiddleLevel", MiddleLevel);
        v("upperLevel", upperLevel);
    }
    template <class O> static void Operations(O& o) {
        o("FillingLevel", &KUHN::FillingLevel);
        o("SetFillingLevel", &KUHN::SetFillingLevel);
        o("HayCount", &KUHN::HayCount);
        o("SetHayCount", &KUHN::SetHayCount);
        o("FeedCount", &KUHN::FeedCount);
        o("SetFeedCount", &KUHN::SetFeedCount);
        o("MaxCapacity", &KUHN::MaxCapacity);
    }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // Shows the stage's level and exactly its fill layer; other stages change nothing.
    void ShowStage();
    // Shows the stage; true only for the last one.
    bool TestStage();
    void Refuse() const;
    void Empty();
    Routine Unloading();

    int _hayCount = 0;
    int _feedCount = 0;
    int _count = 0; // the stage, 0 to 3
    float _fillingLevel = 0;
    bool _inTrigger = false; // started unloading in a feeder area and not left it
    TrailerRecord _trailer;
    // Every collider of the wagon reports the area on its own; the wagon is
    // in it while any of them is.
    int _feederContacts = 0;
    RoutineId _unloading;
};

} // namespace furrow
