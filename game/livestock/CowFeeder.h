#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace furrow {

// A cow feeder of the dairy: holds feed as a level in percent. Its first
// child object is the visible feed, shown while the level is 100 or more.
class CowFeeder : public Component {
public:
    bool full = false;
    Ref<TextMesh> indicator; // the level in percent
    bool filling = false;    // cleared whenever the level drops below 100

    float FillingLevel() const { return _fillingLevel; }
    // No upper bound: the mixer can bring a feeder above 100.
    void SetFillingLevel(float value);

    template <class V> void Fields(V& v) {
        v("full", full);
        v("indicator", indicator);
        v("_fillingLevel", _fillingLevel);
        v("filling", filling);
    }
    template <class O> static void Operations(O& o) {
        o("FillingLevel", &CowFeeder::FillingLevel);
        o("SetFillingLevel", &CowFeeder::SetFillingLevel);
    }

    void Start() override;

private:
    GameObject* Feed() const;

    float _fillingLevel = 0;
};

} // namespace furrow
